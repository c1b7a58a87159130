/*
 * Keeps the log as one buffer holding every line back to back, plus a vector of start offsets, and
 * paints only the lines that fit in the viewport. The vertical scroll bar counts lines, not
 * pixels: its value is the first line shown and its maximum is the line count less a page.
 * Appending only touches the buffer; ShowAppended then recomputes the range and keeps the bar at
 * its maximum if it was there.
 */
#include "log_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>

#include "unit_text.h"

namespace unitbatch {
namespace {

constexpr int kMargin = 2;

// Lays `text` out in lines of `width` pixels; returns the height it takes.
int LayOut(QTextLayout& layout, const QString& text, const QFont& font, int width, int lineHeight) {
    layout.setText(text);
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += lineHeight;
    }
    layout.endLayout();
    return height;
}

}  // namespace

TLogView::TLogView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
}

void TLogView::AppendLines(const QStringList& lines) {
    for (const QString& line : lines) {
        // A line starts where the buffer ended and no separator is stored, so Line() cuts between
        // consecutive starts.
        starts_.push_back(text_.size());
        text_.append(line);
    }
    ShowAppended();
}

void TLogView::AppendUnitTextLine(std::string_view bytes) {
    starts_.push_back(text_.size());
    const qsizetype needed = text_.size() + static_cast<qsizetype>(bytes.size());
    // bytes.size() bounds what decoding can add, since no character takes more UTF-16 units than
    // bytes. Doubling the capacity whenever that bound would overflow it keeps a long run of
    // appends from reallocating on every line.
    if (needed > text_.capacity()) text_.reserve(std::max(needed, 2 * text_.capacity()));
    AppendUnitText(text_, bytes);
}

void TLogView::ShowAppended() {
    QScrollBar* bar = verticalScrollBar();
    // Read before the range changes. With an empty log both are 0, so a fresh view follows
    // appended lines.
    const bool followEnd = bar->value() == bar->maximum();
    UpdateScrollRange();
    if (followEnd) bar->setValue(bar->maximum());
    viewport()->update();
}

QStringView TLogView::Line(int index) const {
    const auto i = static_cast<size_t>(index);
    // The last line ends at the buffer's end; index must be below LineCount().
    const qsizetype end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
    return QStringView(text_).mid(starts_[i], end - starts_[i]);
}

QStringList TLogView::Lines() const {
    QStringList lines;
    for (int i = 0; i < LineCount(); ++i) lines.append(Line(i).toString());
    return lines;
}

QString TLogView::Text() const { return Lines().join(QLatin1Char('\n')); }

void TLogView::CopyAll() const { QApplication::clipboard()->setText(Text()); }

int TLogView::LinesPerPage() const {
    const int lineHeight = fontMetrics().lineSpacing();
    // Counts whole lines between the margins, never fewer than 1: a 200-pixel viewport at spacing
    // 16 gives (200 - 4) / 16 = 12.
    return std::max(1, (viewport()->height() - 2 * kMargin) / std::max(1, lineHeight));
}

// One scroll step is one log line, as the multi-line edits of the window
// scroll; the last page is the end of the log.
void TLogView::UpdateScrollRange() {
    const int page = LinesPerPage();
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(page);
    bar->setRange(0, std::max(0, LineCount() - page));
}

void TLogView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int width = viewport()->width() - 2 * kMargin;
    const int height = viewport()->height() - kMargin;
    const int lineHeight = fontMetrics().lineSpacing();
    const int count = LineCount();
    QScrollBar* bar = verticalScrollBar();
    QTextLayout layout;

    // Only when the log is longer than a page: a log that fits has value and maximum 0 and is
    // drawn from the top.
    if (bar->maximum() > 0 && bar->value() == bar->maximum()) {
        // At the end: the last line sits at the bottom, wrapped lines and all.
        int bottom = height;
        // Works upwards from the bottom so that the last line stays whole however far it wraps. It
        // stops once the space above the top margin is used up, so the topmost line drawn may be
        // cut.
        for (int i = count - 1; i >= 0 && bottom > kMargin; --i) {
            bottom -= LayOut(layout, Line(i).toString(), font(), width, lineHeight);
            layout.draw(&painter, QPointF(kMargin, bottom));
        }
        return;
    }
    int top = kMargin;
    // Draws downwards from the line the bar names until the next line would start below the
    // viewport.
    for (int i = bar->value(); i < count && top < height; ++i) {
        const int used = LayOut(layout, Line(i).toString(), font(), width, lineHeight);
        layout.draw(&painter, QPointF(kMargin, top));
        top += used;
    }
}

void TLogView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

// Painting reads the bar's value itself, so scrolling needs only a repaint.
void TLogView::scrollContentsBy(int, int) { viewport()->update(); }

void TLogView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* bar = verticalScrollBar();
    if (event->matches(QKeySequence::Copy)) {
        CopyAll();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument) ||
               event->key() == Qt::Key_Home) {
        bar->setValue(bar->minimum());
    } else if (event->matches(QKeySequence::MoveToEndOfDocument) || event->key() == Qt::Key_End) {
        bar->setValue(bar->maximum());
    } else {
        // Other keys, the arrows and page keys among them, go to the base class; returning skips
        // the accept below.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TLogView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Копировать"), this, &TLogView::CopyAll);
    menu.exec(event->globalPos());
}

}  // namespace unitbatch
