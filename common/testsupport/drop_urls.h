#pragma once
// Drags items onto a widget and drops them there, as a file manager does.
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <utility>

// `items` are local paths, or URLs when they hold a scheme ("https:").
// Returns whether the drop was taken and with which action.
inline std::pair<bool, Qt::DropAction> DropUrls(QWidget* target, const QStringList& items)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& item : items)
        urls << (item.contains(u':') ? QUrl(item) : QUrl::fromLocalFile(item));
    data.setUrls(urls);
    const QPoint centre = target->rect().center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(centre, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return {false, Qt::IgnoreAction};
    QDropEvent dropped(QPointF(centre), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return {dropped.isAccepted(), dropped.dropAction()};
}
