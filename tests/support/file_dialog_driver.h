#pragma once
// Drives the program's file dialogs (Qt's own dialog) as a user would: a zero timer
// queued before the dialog opens finds it as the active modal window once its loop
// runs and hands it to the test's steps.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

#include <gtest/gtest.h>

// Runs the steps on the next file dialog that opens. Steps that do not end it leave
// it open (a test that only looks then cancels).
inline void WhenFileDialogOpens(std::function<void(QFileDialog&)> steps) {
    QTimer::singleShot(0, qApp, [steps = std::move(steps)] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no file dialog is open";
            return;
        }
        steps(*dialog);
        // A dialog the steps failed to end would hang the test: it is cancelled.
        QPointer<QFileDialog> left(dialog);
        QTimer::singleShot(10000, qApp, [left] {
            if (left && left->isVisible()) {
                ADD_FAILURE() << "the file dialog was left open";
                left->reject();
            }
        });
    });
}

inline QLineEdit* FileNameEdit(QFileDialog& dialog) {
    return dialog.findChild<QLineEdit*>("fileNameEdit");
}

inline QPushButton* OkButton(QFileDialog& dialog) {
    auto* box = dialog.findChild<QDialogButtonBox*>("buttonBox");
    QPushButton* ok = box ? box->button(QDialogButtonBox::Open) : nullptr;
    return box && !ok ? box->button(QDialogButtonBox::Save) : ok;
}

inline void PressOk(QFileDialog& dialog) {
    QPushButton* ok = OkButton(dialog);
    if (!ok || !ok->isEnabled()) {
        ADD_FAILURE() << "the OK button cannot be pressed";
        return;
    }
    ok->click();
}

// Types the name (a path or a name in the shown folder) into the name field, as a
// user does: with the focus in the field, whose text then replaces the files
// selected in the list (Qt keeps the field and the list in step only while the
// field has the focus).
inline void TypeName(QFileDialog& dialog, const std::string& name) {
    QLineEdit* edit = FileNameEdit(dialog);
    if (!edit) {
        ADD_FAILURE() << "the file dialog has no name field";
        return;
    }
    QApplication::setActiveWindow(&dialog);
    edit->setFocus(Qt::OtherFocusReason);
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>())
        if (view->selectionModel())
            view->selectionModel()->clearSelection();
    edit->setText(QString::fromStdString(name));
    if (edit->text() != QString::fromStdString(name))
        ADD_FAILURE() << "the name field shows " << edit->text().toStdString() << " after typing " << name;
}

// Types the name and presses OK.
inline void TypeNameAndAccept(QFileDialog& dialog, const std::string& name) {
    TypeName(dialog, name);
    PressOk(dialog);
}

// Chooses the file type (0-based) in the dialog's type box, as the user would.
inline void ChooseFileType(QFileDialog& dialog, int index) {
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    if (!types || index >= types->count()) {
        ADD_FAILURE() << "no file type " << index;
        return;
    }
    types->setCurrentIndex(index);
    emit types->activated(index);
    emit types->textActivated(types->itemText(index));
}

// Chooses an entry of a drop list the program added.
inline void ChooseInDropList(QComboBox* box, int index) {
    if (!box || index >= box->count()) {
        ADD_FAILURE() << "no entry " << index;
        return;
    }
    box->setCurrentIndex(index);
    emit box->activated(index);
    emit box->textActivated(box->itemText(index));
}

// The widget of a control the program added, by its control id.
inline QWidget* AddedControl(QFileDialog& dialog, unsigned id) {
    for (QWidget* widget : dialog.findChildren<QWidget*>())
        if (widget->property("tarnuControlId").toUInt() == id)
            return widget;
    return nullptr;
}

inline void ClickAddedControl(QFileDialog& dialog, unsigned id) {
    auto* button = qobject_cast<QPushButton*>(AddedControl(dialog, id));
    if (!button) {
        ADD_FAILURE() << "no button " << id;
        return;
    }
    button->click();
}

inline QString OkButtonText(QFileDialog& dialog) {
    QPushButton* ok = OkButton(dialog);
    return ok ? ok->text() : QString();
}
