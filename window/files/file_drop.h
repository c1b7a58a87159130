#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace unitbatch {

// Takes one local file dropped on the widgets it watches (and whatever lies
// in them that takes no drop itself) and hands its path to `dropped`. Other
// drops, such as text onto an edit, are left to the widget.
class FileDrop : public QObject {
    Q_OBJECT

  public:
    FileDrop(QObject* parent, std::function<void(const QString& path)> dropped);
    void Watch(QWidget* widget);
    // While not accepting (a run goes), no file is taken.
    void SetAccepting(bool accepting) { accepting_ = accepting; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void(const QString&)> dropped_;
    bool accepting_ = true;
};

}  // namespace unitbatch
