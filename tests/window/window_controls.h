#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QtGlobal>

#include "log_view.h"
#include "spin_edit.h"
#include "unit1.h"

// The window's controls, found by their object names, as screen readers and
// the keyboard click-through find them: the seed's kind-and-number names, and
// descriptive ones for the controls added since.
struct WindowControls {
    template <typename Control>
    static Control* Find(const QWidget& form, const char* name) {
        auto* control = form.findChild<Control*>(QLatin1String(name));
        if (!control) qFatal("the window has no control %s of its kind", name);
        return control;
    }

    explicit WindowControls(const unitbatch::TForm1& form)
        : form(const_cast<unitbatch::TForm1*>(&form)),
          GroupBox1(Find<QGroupBox>(form, "GroupBox1")),
          Label1(Find<QLabel>(form, "Label1")),
          Label2(Find<QLabel>(form, "Label2")),
          Edit1(Find<QLineEdit>(form, "Edit1")),
          BitBtn1(Find<QPushButton>(form, "BitBtn1")),
          ComboBox1(Find<QComboBox>(form, "ComboBox1")),
          rebalanceBox(Find<QCheckBox>(form, "rebalanceBox")),
          PageControl1(Find<QTabWidget>(form, "PageControl1")),
          TabSheet1(Find<QWidget>(form, "TabSheet1")),
          GroupBox2(Find<QGroupBox>(form, "GroupBox2")),
          CheckBox2(Find<QCheckBox>(form, "CheckBox2")),
          CheckBox3(Find<QCheckBox>(form, "CheckBox3")),
          CheckBox8(Find<QCheckBox>(form, "CheckBox8")),
          CheckBox9(Find<QCheckBox>(form, "CheckBox9")),
          CheckBox10(Find<QCheckBox>(form, "CheckBox10")),
          GroupBox3(Find<QGroupBox>(form, "GroupBox3")),
          Label3(Find<QLabel>(form, "Label3")),
          Memo1(Find<QPlainTextEdit>(form, "Memo1")),
          CheckBox4(Find<QCheckBox>(form, "CheckBox4")),
          GroupBox4(Find<QGroupBox>(form, "GroupBox4")),
          SpinEdit1(Find<unitbatch::TSpinEdit>(form, "SpinEdit1")),
          SpinEdit2(Find<unitbatch::TSpinEdit>(form, "SpinEdit2")),
          CheckBox5(Find<QCheckBox>(form, "CheckBox5")),
          SpinEdit3(Find<unitbatch::TSpinEdit>(form, "SpinEdit3")),
          SpinEdit4(Find<unitbatch::TSpinEdit>(form, "SpinEdit4")),
          CheckBox6(Find<QCheckBox>(form, "CheckBox6")),
          SpinEdit5(Find<unitbatch::TSpinEdit>(form, "SpinEdit5")),
          SpinEdit6(Find<unitbatch::TSpinEdit>(form, "SpinEdit6")),
          CheckBox7(Find<QCheckBox>(form, "CheckBox7")),
          CheckBox1(Find<QCheckBox>(form, "CheckBox1")),
          matchLabel(Find<QLabel>(form, "matchLabel")),
          matchAnyRadio(Find<QRadioButton>(form, "matchAnyRadio")),
          matchAllRadio(Find<QRadioButton>(form, "matchAllRadio")),
          TabSheet2(Find<QWidget>(form, "TabSheet2")),
          RadioButton1(Find<QRadioButton>(form, "RadioButton1")),
          SpinEdit7(Find<unitbatch::TSpinEdit>(form, "SpinEdit7")),
          ComboBox2(Find<QComboBox>(form, "ComboBox2")),
          SpinEdit8(Find<unitbatch::TSpinEdit>(form, "SpinEdit8")),
          SpinEdit9(Find<unitbatch::TSpinEdit>(form, "SpinEdit9")),
          RadioButton2(Find<QRadioButton>(form, "RadioButton2")),
          RadioButton3(Find<QRadioButton>(form, "RadioButton3")),
          previewPage(Find<QWidget>(form, "previewPage")),
          previewSummary(Find<QLabel>(form, "previewSummary")),
          previewTable(Find<QTableView>(form, "previewTable")),
          saveTableButton(Find<QPushButton>(form, "saveTableButton")),
          Button1(Find<QPushButton>(form, "Button1")),
          Button2(Find<QPushButton>(form, "Button2")),
          ScrollBox1(Find<QScrollArea>(form, "ScrollBox1")),
          Image1(Find<QLabel>(form, "Image1")),
          Panel4(Find<QFrame>(form, "Panel4")),
          Label10(Find<QLabel>(form, "Label10")),
          Memo2(Find<unitbatch::TLogView>(form, "Memo2")),
          newConversionButton(Find<QPushButton>(form, "newConversionButton")),
          languageList(Find<QComboBox>(form, "languageList")) {}

    unitbatch::TForm1* form;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QComboBox* ComboBox1;
    QCheckBox* rebalanceBox;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QGroupBox* GroupBox2;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox8;
    QCheckBox* CheckBox9;
    QCheckBox* CheckBox10;
    QGroupBox* GroupBox3;
    QLabel* Label3;
    QPlainTextEdit* Memo1;
    QCheckBox* CheckBox4;
    QGroupBox* GroupBox4;
    unitbatch::TSpinEdit* SpinEdit1;
    unitbatch::TSpinEdit* SpinEdit2;
    QCheckBox* CheckBox5;
    unitbatch::TSpinEdit* SpinEdit3;
    unitbatch::TSpinEdit* SpinEdit4;
    QCheckBox* CheckBox6;
    unitbatch::TSpinEdit* SpinEdit5;
    unitbatch::TSpinEdit* SpinEdit6;
    QCheckBox* CheckBox7;
    QCheckBox* CheckBox1;
    QLabel* matchLabel;
    QRadioButton* matchAnyRadio;
    QRadioButton* matchAllRadio;
    QWidget* TabSheet2;
    QRadioButton* RadioButton1;
    unitbatch::TSpinEdit* SpinEdit7;
    QComboBox* ComboBox2;
    unitbatch::TSpinEdit* SpinEdit8;
    unitbatch::TSpinEdit* SpinEdit9;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QWidget* previewPage;
    QLabel* previewSummary;
    QTableView* previewTable;
    QPushButton* saveTableButton;
    QPushButton* Button1;
    QPushButton* Button2;
    QScrollArea* ScrollBox1;
    QLabel* Image1;
    QFrame* Panel4;
    QLabel* Label10;
    unitbatch::TLogView* Memo2;
    QPushButton* newConversionButton;
    QComboBox* languageList;
};

// Clicks `button` and waits until the run it starts has ended and the window
// shows how; false when no run ended in time.
inline bool ClickAndWaitForRun(unitbatch::TForm1& form, QPushButton* button) {
    QSignalSpy finished(&form, &unitbatch::TForm1::RunFinished);
    button->click();
    return !finished.isEmpty() || finished.wait(60000);
}
