/*
 * Shows a PreviewView, in its box layout, in a top-level window of its own. Its objects' names end
 * in "InWindow", and the window has a minimum and a starting size. The caption is rebuilt, along
 * with the view's texts, on SetFileName and on every language change.
 */
#include "preview_window.h"

#include <QEvent>
#include <QVBoxLayout>

#include "preview_view.h"

namespace unitbatch {
namespace {

// Room for every column of the table and a long line or finding at first.
constexpr QSize kFirstSize(960, 600);
constexpr QSize kLeastSize(480, 300);

}  // namespace

PreviewWindow::PreviewWindow(PreviewModel* units, PreviewLinesModel* lines, FindingsModel* findings,
                             QWidget* parent)
    : QWidget(parent, Qt::Window),
      view_(new PreviewView(units, lines, findings, PreviewView::Layout::Window,
                            QStringLiteral("InWindow"), this)) {
    setObjectName(QStringLiteral("previewWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    // At least 480×300, and it opens at 960×600.
    setMinimumSize(kLeastSize);
    resize(kFirstSize);
    RetranslateUi();
}

void PreviewWindow::SetFileName(const QString& name) {
    fileName_ = name;
    RetranslateUi();
}

void PreviewWindow::RetranslateUi() {
    // An empty name gives the caption without a file.
    setWindowTitle(fileName_.isEmpty() ? tr("Предпросмотр — UnitBatch")
                                       : tr("Предпросмотр: %1 — UnitBatch").arg(fileName_));
    view_->RetranslateUi();
}

void PreviewWindow::changeEvent(QEvent* event) {
    // Retranslates before the base class handles the event.
    if (event->type() == QEvent::LanguageChange) RetranslateUi();
    QWidget::changeEvent(event);
}

}  // namespace unitbatch
