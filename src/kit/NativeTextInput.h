#pragma once

#include <QLineEdit>

// The platform's one-line text input, floating above the display over its input clip.
class NativeTextInput final : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NativeTextInput)

public:
    enum class ReturnKey { Default, Search, Done };

    struct Options
    {
        int maxCharacters = 15;
        bool masked = false;
        ReturnKey returnKey = ReturnKey::Default;
    };

    // `viewport` is the view's viewport; `rect` is in screen pixels; `fontSize` in pixels.
    NativeTextInput(QWidget *viewport, const QRectF &rect, qreal fontSize, const Options &options);

    ReturnKey returnKey() const { return _returnKey; }
    void setReturnKey(ReturnKey returnKey) { _returnKey = returnKey; }
    // The soft keyboard reads the label of its return key here.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

Q_SIGNALS:
    // The return, enter or search key was released in the input.
    void actionKeyReleased();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    ReturnKey _returnKey = ReturnKey::Default;
};
