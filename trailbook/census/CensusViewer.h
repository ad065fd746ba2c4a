#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

#include "platform/jobs/Job.h"
#include "trailbook/census/PageImages.h"
#include "trailbook/census/PageSubset.h"

class QLabel;
class QStackedWidget;

namespace trailbook {

namespace census {
class PageBrowser;
}

/// What came back for a request, as the viewer shows it.
struct CensusPage
{
    enum class Kind
    {
        Picture,
        Html,
        Text
    };
    Kind kind = Kind::Text;
    QByteArray body;
    QString text;              ///< for Html: the page's safe subset written out; for Text: the body or the failure
    QImage picture;            ///< for Picture, decoded once
    census::SafePage subset;   ///< for Html: what of the page is shown
    census::PageImages images; ///< for Html: the pictures fetched with the page
};

/// Sorts an answer: a picture when the body decodes as one (within kMaxCensusPicturePixels
/// and the bounds for network pictures), HTML when the server says so (read into its safe
/// subset, every picture as its placeholder until fetched), plain text otherwise; a failed
/// fetch, or a picture or page refused, becomes its message.
CensusPage ClassifyCensusAnswer(bool ok, long status, const QByteArray& contentType, const QByteArray& body,
                                const QString& error);

/// A light viewer for the census map: it fetches an address on a job, off the window's
/// thread, with bounded time-outs (a server that has not started answering within
/// kFirstByteTimeoutMs fails the fetch) and shows the returned picture, the safe subset of an
/// HTML page (census/PageSubset.h) with the pictures it names on the same host
/// (census/PageImages.h; nothing else, and never a local file) or the text. A new navigation replaces a pending one;
/// every navigation that was neither replaced nor cancelled ends with documentComplete(), a failed one too. A cancelled
/// one leaves the page shown before it.
class CensusViewer : public QWidget
{
    Q_OBJECT

public:
    explicit CensusViewer(QWidget* parent = nullptr);

    void navigate(const QString& url);
    /// Gives up the pending navigation, if any: nothing of it is shown.
    void cancel();
    bool isLoading() const { return m_fetch.isRunning(); }
    const CensusPage& page() const { return m_page; }

    /// Time-outs of the census picture's fetch.
    static constexpr int kConnectTimeoutMs = 5000;
    static constexpr int kFirstByteTimeoutMs = 5000;
    static constexpr int kTotalTimeoutMs = 20000;

signals:
    void documentComplete();

private:
    void showAnswer(const CensusPage& page);

    QStackedWidget* m_stack;
    QLabel* m_picture;
    census::PageBrowser* m_text;
    QString m_url;
    CensusPage m_page;
    platform::jobs::Job<CensusPage> m_fetch{this};
};

} // namespace trailbook
