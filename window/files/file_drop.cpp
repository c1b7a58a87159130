/*
 * Event filter that makes watched widgets take a drag of exactly one local file. Drag enter and
 * move are accepted only for such a drag, and a drop passes its native-separator path to the
 * stored callback; everything else goes on to the base filter and the widget.
 */
#include "file_drop.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <optional>

namespace unitbatch {
namespace {

// The local file a drag carries, when it carries one and nothing else.
std::optional<QString> DroppedFile(const QMimeData* data) {
    // No data, no URLs or several URLs give none, so only a single-file drag is taken here.
    if (!data || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
    const QUrl url = data->urls().first();
    if (!url.isLocalFile()) return std::nullopt;
    return QDir::toNativeSeparators(url.toLocalFile());
}

}  // namespace

FileDrop::FileDrop(QObject* parent, std::function<void(const QString& path)> dropped)
    : QObject(parent), dropped_(std::move(dropped)) {}

void FileDrop::Watch(QWidget* widget) {
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
    // While not accepting, every event passes straight on, so a drop during a run is left to the
    // widget.
    if (!accepting_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!DroppedFile(drag->mimeData())) break;
            drag->acceptProposedAction();
            // Returning true consumes the event, so the watched widget itself never sees the file
            // drag.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::optional<QString> file = DroppedFile(drop->mimeData());
            if (!file) break;
            drop->acceptProposedAction();
            dropped_(*file);
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace unitbatch
