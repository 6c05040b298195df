/*
 * Sets up a line edit from its options and shows it at once, then serves the soft keyboard: the
 * current return key kind decides both the label the keyboard is given and whether a released
 * enter key becomes a signal.
 */
#include "kit/NativeTextInput.h"

#include <QKeyEvent>

#include <cmath>

NativeTextInput::NativeTextInput(QWidget *viewport, const QRectF &rect, qreal fontSize, const Options &options)
    : QLineEdit(viewport)
    , _returnKey(options.returnKey)
{
    setFrame(false);
    setMaxLength(options.maxCharacters);
    setEchoMode(options.masked ? QLineEdit::Password : QLineEdit::Normal);
    // No auto-correction, no prediction: names are sent exactly as typed.
    setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData
        | (options.masked ? Qt::ImhHiddenText : Qt::ImhNone));
    QFont inputFont = font();
    // Qt refuses a pixel size below 1, so a size that rounds to 0, such as 0.4, is raised to 1.
    inputFont.setPixelSize(std::max(1, int(std::lround(fontSize))));
    setFont(inputFont);
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #22325A; }"));
    setGeometry(rect.toAlignedRect());
    show();
}

QVariant NativeTextInput::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnterKeyType) {
        switch (_returnKey) {
        case ReturnKey::Search:
            return Qt::EnterKeySearch;
        case ReturnKey::Done:
            return Qt::EnterKeyDone;
        case ReturnKey::Default:
            break;
        }
    }
    return QLineEdit::inputMethodQuery(query);
}

void NativeTextInput::keyReleaseEvent(QKeyEvent *event)
{
    const int key = event->key();
    // With ReturnKey::Default the release goes to the base class and no signal follows.
    if (_returnKey != ReturnKey::Default && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Search)) {
        event->accept();
        Q_EMIT actionKeyReleased();
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}
