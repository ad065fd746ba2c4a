#include "trailbook/census/CensusViewer.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QThreadPool>
#include <QVBoxLayout>

#include "platform/net/HttpCachePolicy.h"
#include "platform/net/HttpFetch.h"

namespace trailbook {

namespace {

/// Shows HTML as text with its layout, and loads nothing it names: no pictures, no style
/// sheets, no local files a server's page might point at.
class InertTextBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

CensusPage ClassifyCensusAnswer(bool ok, long status, const QByteArray& contentType, const QByteArray& body,
                                const QString& error)
{
    if (!ok)
        return CensusPage{CensusPage::Kind::Text, {}, QStringLiteral("The census map could not be loaded: ") + error};
    if (!QImage::fromData(body).isNull())
        return CensusPage{CensusPage::Kind::Picture, body, {}};
    if (contentType.toLower().contains("html"))
        return CensusPage{CensusPage::Kind::Html, body, QString::fromUtf8(body)};
    QString text = QString::fromUtf8(body);
    if (status >= 400 && text.trimmed().isEmpty())
        text = QStringLiteral("The census map service answered %1.").arg(status);
    return CensusPage{CensusPage::Kind::Text, body, text};
}

CensusViewer::CensusViewer(QWidget* parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget(this))
    , m_picture(new QLabel)
    , m_text(new InertTextBrowser)
{
    setObjectName(QStringLiteral("WebBrowser1"));
    m_picture->setAlignment(Qt::AlignCenter);
    auto* scroll = new QScrollArea;
    scroll->setWidget(m_picture);
    scroll->setWidgetResizable(true);
    m_text->setOpenLinks(false);
    m_text->setOpenExternalLinks(false);
    m_stack->addWidget(scroll);
    m_stack->addWidget(m_text);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
}

void CensusViewer::navigate(const QString& url)
{
    m_url = url;
    const quint64 generation = ++m_generation;
    QPointer<CensusViewer> self(this);
    QThreadPool::globalInstance()->start([self, url, generation] {
        platform::net::FetchOptions options;
        options.connectTimeoutMs = kConnectTimeoutMs;
        options.totalTimeoutMs = kTotalTimeoutMs;
        const platform::net::FetchResult r = platform::net::httpGet(url, options);
        const CensusPage page = ClassifyCensusAnswer(
            r.ok, r.httpStatus, platform::net::HeaderValue(r.headers, "Content-Type"), r.body, r.error);
        // Handed to the window's thread, which drops it when the viewer is gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, page] {
                if (self)
                    self->show(generation, page);
            },
            Qt::QueuedConnection);
    });
}

void CensusViewer::show(quint64 generation, const CensusPage& page)
{
    if (generation != m_generation)
        return; // replaced by a later navigation
    m_page = page;
    if (page.kind == CensusPage::Kind::Picture) {
        QPixmap picture;
        picture.loadFromData(page.body);
        m_picture->setPixmap(picture);
        m_stack->setCurrentIndex(0);
    } else {
        if (page.kind == CensusPage::Kind::Html)
            m_text->setHtml(page.text);
        else
            m_text->setPlainText(page.text);
        m_stack->setCurrentIndex(1);
    }
    emit documentComplete();
}

} // namespace trailbook
