#pragma once

#include <QAbstractScrollArea>
#include <QStringList>
#include <string_view>
#include <vector>

namespace unitbatch {

// The read-only conversion log: lines are only ever appended, long lines are
// wrapped at the view's width, and only the lines on screen are laid out, so
// that a log of a hundred thousand lines costs no more than keeping the list.
// While the view shows the end of the log it follows newly appended lines.
// Ctrl+C and the context menu copy the whole log.
class TLogView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit TLogView(QWidget* parent = nullptr);

    void AppendLines(const QStringList& lines);
    // Appends one line of bytes shown as unit text (see DecodeUnitText). The
    // view catches up with such lines at the next ShowAppended().
    void AppendUnitTextLine(std::string_view bytes);
    void ShowAppended();

    int LineCount() const { return static_cast<int>(starts_.size()); }
    QStringView Line(int index) const;
    QStringList Lines() const;
    // The whole log, lines joined by line feeds.
    QString Text() const;
    void CopyAll() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void UpdateScrollRange();
    int LinesPerPage() const;

    // All lines back to back in one buffer, and where each one starts: a
    // line costs no allocation of its own.
    QString text_;
    std::vector<qsizetype> starts_;
};

}  // namespace unitbatch
