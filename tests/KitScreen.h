#pragma once

#include "kit/ClipBitmap.h"
#include "kit/Layer.h"
#include "kit/NativeTextInput.h"
#include "kit/Screen.h"

#include <QList>
#include <QPointer>
#include <functional>

// A small screen made only of the kit's building blocks, as every screen of the app is: two buttons
// ("Guardar", "Iniciar la sesión"), the name and password rows with their inputs and the back
// key; or, when built with rows, a list of friends under a ListScroller.
class KitScreen final : public Screen
{
public:
    struct Options
    {
        bool backKey = true;
        // A list of that many rows instead of the buttons and inputs.
        int rows = 0;
    };

    KitScreen() = default;
    explicit KitScreen(const Options &options)
        : _options(options)
    {
    }

    int inits() const { return _inits; }
    int builds() const { return _builds; }
    int saveTaps() const { return _saveTaps; }
    int loginTaps() const { return _loginTaps; }
    int backPresses() const { return _backPresses; }
    const QList<int> &rowTaps() const { return _rowTaps; }

    ClipBitmap *saveButton() const { return _saveButton; }
    ClipBitmap *loginButton() const { return _loginButton; }
    ClipBitmap *nameRow() const { return _nameRow; }
    ClipBitmap *passwordRow() const { return _passwordRow; }
    NativeTextInput *nameInput() const { return _nameInput; }
    NativeTextInput *passwordInput() const { return _passwordInput; }
    Layer *list() const { return _list; }
    ClipBitmap *row(int k) const { return _rows.value(k); }

    // What the back key does after it has been counted.
    void setOnBack(std::function<void()> onBack) { _onBack = std::move(onBack); }
    // What "Iniciar la sesión" does instead of its click.
    void setOnLogin(std::function<void()> onLogin) { _onLogin = std::move(onLogin); }

    // A panel of the screen's own holding an input, as the registration's name panel does.
    NativeTextInput *openPanelWithInput()
    {
        overlays().overlay().panel().exitButton();
        return overlays().addTextInput(QRectF(100, 500, 200, 40), 15, false);
    }

    // The list's top, under where a BackButton would stand.
    qreal listTop() const { return 100 * metrics().s; }

protected:
    void init() override
    {
        ++_inits;
        Screen::init();
    }

    void buildBG() override
    {
        ++_builds;
        if (_options.backKey) {
            listenToBackKey([this] {
                ++_backPresses;
                if (_onBack)
                    _onBack();
            });
        }
        if (_options.rows > 0) {
            buildList();
            return;
        }
        const Metrics &m = metrics();
        const qreal unit = m.W / 620.0;

        Clip name = clip(QStringLiteral("nameInput"));
        name.fitText(QStringLiteral("nameTxt"), QStringLiteral("Nombre:"), Qt::black);
        _nameRow = controls().addBitmap(name, 620, 0, 150);
        _nameRow->setX(m.W / 2.0 - _nameRow->width() / 2.0);
        _nameInput = overlays().addTextInput(QRectF(_nameRow->x() + 255 * unit, _nameRow->y() + 21 * unit, 222 * unit, 40 * unit), 15, false);

        Clip password = clip(QStringLiteral("passwortInput"));
        password.fitText(QStringLiteral("pwTxt"), QStringLiteral("Contraseña:"), Qt::black);
        _passwordRow = controls().addBitmap(password, 620, 0, 240);
        _passwordRow->setX(m.W / 2.0 - _passwordRow->width() / 2.0);
        _passwordInput = overlays().addTextInput(QRectF(_passwordRow->x() + 255 * unit, _passwordRow->y() + 21 * unit, 222 * unit, 40 * unit), 15, true);

        Clip save = clip(QStringLiteral("saveUser"));
        save.fitText(QStringLiteral("saveTxt"), QStringLiteral("Guardar"), Qt::black);
        _saveButton = controls().addControl(save, 620, 0, 600, [this] {
            clickSound();
            ++_saveTaps;
        });
        _saveButton->setX(m.W / 2.0 - _saveButton->width() / 2.0);

        Clip login = clip(QStringLiteral("loginUser"));
        login.fitText(QStringLiteral("saveTxt"), QStringLiteral("Iniciar la sesión"), Qt::black);
        _loginButton = controls().addControl(login, 620, 0, 720, [this] {
            ++_loginTaps;
            if (_onLogin)
                _onLogin();
            else
                clickSound();
        });
        _loginButton->setX(m.W / 2.0 - _loginButton->width() / 2.0);
    }

private:
    void buildList()
    {
        const Metrics &m = metrics();
        _list = new Layer(this);
        for (int k = 0; k < _options.rows; ++k) {
            Clip friendRow = clip(QStringLiteral("normalFriend"));
            friendRow.fitText(QStringLiteral("nfriendTxt"), QStringLiteral("Jugador %1").arg(k + 1), Qt::black);
            ClipBitmap *bitmap = controls().addControl(friendRow, 450, 0, 0, [this, k] { _rowTaps.append(k); }, _list);
            bitmap->setPos(m.W / 2.0 - bitmap->width() / 2.0, rowY(listTop(), k, bitmap->height(), m.s));
            _rows.append(bitmap);
        }
        controls().setScroller(_list, true);
    }

    Options _options;
    int _inits = 0;
    int _builds = 0;
    int _saveTaps = 0;
    int _loginTaps = 0;
    int _backPresses = 0;
    QList<int> _rowTaps;
    std::function<void()> _onBack;
    std::function<void()> _onLogin;
    QPointer<ClipBitmap> _saveButton;
    QPointer<ClipBitmap> _loginButton;
    QPointer<ClipBitmap> _nameRow;
    QPointer<ClipBitmap> _passwordRow;
    QPointer<NativeTextInput> _nameInput;
    QPointer<NativeTextInput> _passwordInput;
    QPointer<Layer> _list;
    QList<ClipBitmap *> _rows;
};
