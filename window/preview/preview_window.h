#pragma once

#include <QWidget>

namespace unitbatch {

class FindingsModel;
class PreviewLinesModel;
class PreviewModel;
class PreviewView;

// The preview in a window of its own, opened by "Открыть в отдельном окне":
// the same summary and views as the page "Предпросмотр" (a PreviewView over
// the same models, so it follows the settings as the page does), in a window
// that can be resized and maximised.
class PreviewWindow : public QWidget {
    Q_OBJECT

  public:
    PreviewWindow(PreviewModel* units, PreviewLinesModel* lines, FindingsModel* findings,
                  QWidget* parent);

    PreviewView& View() const { return *view_; }
    // The file the preview shows, for the caption; empty for none.
    void SetFileName(const QString& name);
    void RetranslateUi();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    PreviewView* view_;
    QString fileName_;
};

}  // namespace unitbatch
