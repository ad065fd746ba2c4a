#pragma once

#include <QString>
#include <QStringList>
#include <deque>

class QWidget;

namespace browser::album {

/// The album window's file choices. A small seam of its own until the suite's shared file
/// dialogs can answer for it; Cancel gives the empty text.
class AlbumFileChoices
{
public:
    virtual ~AlbumFileChoices() = default;
    virtual QString openFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter) = 0;
};

/// The desktop's file dialogs.
class WidgetAlbumFileChoices : public AlbumFileChoices
{
public:
    QString openFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter) override;
};

/// Answers from a script, for tests; records the titles asked.
class ScriptedAlbumFileChoices : public AlbumFileChoices
{
public:
    QString openFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter) override;

    std::deque<QString> answers;
    QStringList titles;

private:
    QString next(const QString& title);
};

} // namespace browser::album
