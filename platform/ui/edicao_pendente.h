#pragma once

class QWidget;

namespace talvex::ui {

// A screen whose unsaved work is not held in a bound dataset (or whose save is more than a post) tells the
// tab host about it through this interface; the others are judged by their bound editors and their buttons.
class IEdicaoTela {
public:
    virtual ~IEdicaoTela() = default;
    // A record is being added or changed and is not saved yet.
    virtual bool EmEdicao() const = 0;
    // Saves as the screen's "Salvar" does, with its checks and messages; true when nothing is left unsaved.
    virtual bool SalvarEdicao() = 0;
    // Drops the unsaved work, as the screen's "Cancelar" does, without asking.
    virtual void DescartarEdicao() = 0;
};

// True when the screen holds unsaved work: it says so through IEdicaoTela, or a dataset one of its bound
// editors or command rows follows is in edit or insert.
bool EmEdicao(QWidget* tela);

// Before a screen's tab closes or the program ends: when the screen holds unsaved work, asks "Salvar as
// alterações?" (Sim / Não / Cancelar). Sim saves (a save that fails keeps the screen open), Não drops the
// work, Cancelar keeps the screen as it is. True when the screen may close.
bool ConfirmarFechamento(QWidget* tela);

} // namespace talvex::ui
