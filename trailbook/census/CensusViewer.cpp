/*
 * Fetches a census address on a job and shows what comes back as a picture, a reduced HTML page or
 * plain text. The job classifies the reply, and for HTML also fetches the page's pictures and
 * writes its text a second time with them. The finished page then goes to the window, which picks
 * one of two stacked widgets and signals completion. Failures travel the same path as text pages,
 * so the receiver needs no separate error route.
 */
#include "trailbook/census/CensusViewer.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/imaging/codecs/NetworkImage.h"
#include "platform/imaging/headers/FileSniffer.h"
#include "platform/net/HttpCachePolicy.h"
#include "platform/net/HttpFetch.h"
#include "trailbook/census/PageBrowser.h"

namespace trailbook {

namespace {

CensusPage makePage(CensusPage::Kind kind, const QByteArray& body, const QString& text)
{
    CensusPage page;
    page.kind = kind;
    page.body = body;
    page.text = text;
    return page;
}

} // namespace

CensusPage ClassifyCensusAnswer(bool ok, long status, const QByteArray& contentType, const QByteArray& body,
                                const QString& error)
{
    using namespace platform::imaging;
    // Has to come first: a failed fetch may have no usable body, and its error text is all there
    // is to show.
    if (!ok)
        return makePage(CensusPage::Kind::Text, {}, QStringLiteral("The census map could not be loaded: ") + error);
    // The leading bytes decide, not the Content-Type, so a picture sent with the wrong type is
    // still shown as one.
    const Container container = DetectContainer(body.left(kSniffLength));
    if (container == Container::Png || container == Container::Jpeg || container == Container::Gif) {
        QString refused;
        QImage picture = DecodeNetworkImage(body, &refused, census::kMaxCensusPicturePixels);
        if (picture.isNull())
            return makePage(CensusPage::Kind::Text, body,
                            QStringLiteral("The census map picture cannot be shown: ") + refused);
        CensusPage page = makePage(CensusPage::Kind::Picture, body, {});
        page.picture = std::move(picture);
        return page;
    }
    const bool html = contentType.toLower().contains("html");
    // Laid out on the window's thread: a reply that would cost that more than a moment is
    // refused here, on the job, and of a page only its safe subset ever reaches the window.
    QString past = census::TextPastBounds(body);
    census::SafePage subset;
    // The length is tested before the page is read, and reading reports its own refusal through
    // the same string, so the one test below covers both.
    if (html && past.isEmpty())
        subset = census::ReadSafePage(body, {}, &past);
    if (!past.isEmpty())
        return makePage(CensusPage::Kind::Text, {}, QStringLiteral("The census map page cannot be shown: ") + past);
    if (html) {
        // No pictures are fetched yet, so each one is written as its placeholder. The text must be
        // written before the subset is moved away on the next line.
        CensusPage page = makePage(CensusPage::Kind::Html, body, census::WriteSafePage(subset, {}, {}));
        page.subset = std::move(subset);
        return page;
    }
    QString text = QString::fromUtf8(body);
    // An error status with a body shows that body; only a blank one is replaced by the status
    // number.
    if (status >= 400 && text.trimmed().isEmpty())
        text = QStringLiteral("The census map service answered %1.").arg(status);
    return makePage(CensusPage::Kind::Text, body, text);
}

CensusViewer::CensusViewer(QWidget* parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget(this))
    , m_picture(new QLabel)
    , m_text(new census::PageBrowser)
{
    setObjectName(QStringLiteral("WebBrowser1"));
    m_picture->setAlignment(Qt::AlignCenter);
    auto* scroll = new QScrollArea;
    scroll->setWidget(m_picture);
    // Lets the label fill the area, so a picture smaller than the window stays centred; a larger
    // one scrolls.
    scroll->setWidgetResizable(true);
    // A click on a link must not make the browser load another page by itself, bypassing the fetch
    // and the reduction to the subset.
    m_text->setOpenLinks(false);
    m_text->setOpenExternalLinks(false);
    // The order sets the indexes showAnswer() uses: 0 for the picture, 1 for the text.
    m_stack->addWidget(scroll);
    m_stack->addWidget(m_text);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
}

void CensusViewer::navigate(const QString& url)
{
    // Kept for showAnswer(), which resolves the page's picture names against it. It must be the
    // address the job fetches, or the picture keys would not match.
    m_url = url;
    // A later navigation cancels this one: only the last address asked for is shown.
    m_fetch.start(
        [url](const platform::jobs::JobControl& job) {
            platform::net::FetchOptions options;
            options.connectTimeoutMs = kConnectTimeoutMs;
            options.firstByteTimeoutMs = kFirstByteTimeoutMs;
            options.totalTimeoutMs = kTotalTimeoutMs;
            // Polled during the page's fetch and passed on to the picture fetches, so one cancel
            // ends either.
            options.cancelled = [&job] { return job.cancelled(); };
            const platform::net::FetchResult r = platform::net::HttpGet(url, options);
            CensusPage page = ClassifyCensusAnswer(
                r.ok, r.httpStatus, platform::net::HeaderValue(r.headers, "Content-Type"), r.body, r.error);
            // A cancelled job skips the pictures, as its page will not be shown.
            if (page.kind == CensusPage::Kind::Html && !job.cancelled()) {
                page.images = census::FetchPageImages(QUrl(url), page.subset.pictureNames(), {}, options.cancelled);
                // Replaces the text made with placeholders only: pictures that arrived become
                // image tags, the others keep their placeholder.
                page.text = census::WriteSafePage(page.subset, QUrl(url), page.images);
            }
            return page;
        },
        [this](CensusPage page) { showAnswer(page); });
}

void CensusViewer::cancel()
{
    m_fetch.cancel();
}

void CensusViewer::showAnswer(const CensusPage& page)
{
    m_page = page;
    if (page.kind == CensusPage::Kind::Picture) {
        m_picture->setPixmap(QPixmap::fromImage(page.picture));
        m_stack->setCurrentIndex(0);
    } else {
        if (page.kind == CensusPage::Kind::Html)
            m_text->showPage(QUrl(m_url), page.text, page.images);
        else
            m_text->setPlainText(page.text);
        m_stack->setCurrentIndex(1);
    }
    // Sent after the page is in place, so a receiver that calls page() gets the new one.
    emit documentComplete();
}

} // namespace trailbook
