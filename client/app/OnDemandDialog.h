#pragma once
// A dialog the application keeps and makes on first use. The area that owns the dialog
// says how to make it (SetFactory) when it registers; nothing is built until someone asks
// for the dialog, so neither the login nor the main frame waits for it. It reads like the
// QPointer it stands for: asking for the dialog (data(), ->, a test for null) makes it when
// it is not there yet and a factory is set.
//
// A dialog made here has no parent and goes with the holder (the application object). One
// put in place by assignment belongs to whoever put it there.
#include <QDialog>
#include <QPointer>
#include <functional>
#include <utility>

class OnDemandDialog {
public:
    OnDemandDialog() = default;
    OnDemandDialog(const OnDemandDialog&) = delete;
    OnDemandDialog& operator=(const OnDemandDialog&) = delete;
    ~OnDemandDialog()
    {
        if (made_)
            delete made_.data();
    }

    void SetFactory(std::function<QDialog*()> factory) { factory_ = std::move(factory); }

    // The dialog, made now when there is none yet and a factory is set; else null.
    QDialog* data()
    {
        if (!dialog_) {
            if (!made_ && factory_)
                made_ = factory_();
            dialog_ = made_;
        }
        return dialog_.data();
    }
    // The dialog only when it has been made or put in place.
    QDialog* Existing() const { return dialog_.data(); }

    QDialog* operator->() { return data(); }
    explicit operator bool() { return data() != nullptr; }

    // Puts `dialog` in place (not owned); null puts back the one made here, if any.
    OnDemandDialog& operator=(QDialog* dialog)
    {
        dialog_ = dialog;
        return *this;
    }

private:
    QPointer<QDialog> dialog_;
    QPointer<QDialog> made_;
    std::function<QDialog*()> factory_;
};
