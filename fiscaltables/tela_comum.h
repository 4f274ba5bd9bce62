#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QFormLayout;
class QLineEdit;
class QToolButton;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TDBNumericEdit;
class TFrameBtnsCRUD;

namespace talvex::fiscal {

// First, prior, next and last over a data source, for the registers that show one row at a time.
class TDBNavegador : public QWidget {
    Q_OBJECT
public:
    explicit TDBNavegador(TDataSource* fonte, QWidget* parent = nullptr);
    QToolButton *Primeiro, *Anterior, *Proximo, *Ultimo;

private:
    TDataSource* m_fonte;
};

// What the operator types goes in upper case, as the registers keep their codes and descriptions.
void Maiusculas(QLineEdit* edit);

// A bound editor with its label in a form.
TDBEdit* CampoTexto(QFormLayout* form, const QString& rotulo, TDataSource* fonte, const QString& campo,
                    const QString& nome);
TDBNumericEdit* CampoNumero(QFormLayout* form, const QString& rotulo, TDataSource* fonte,
                            const QString& campo, const QString& nome);

// The hourglass for as long as the object lives.
class Ampulheta {
public:
    Ampulheta();
    ~Ampulheta();
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

// Closes the tab of the active screen; the program points it at its tab host. Unset, the screen's own
// window closes.
extern std::function<void(QWidget* tela)> OnFecharTela;
void FecharTela(QWidget* tela);

// The text of an exception as the operator sees it.
QString TextoErro(const std::exception& e);

// The "Consulta" page of a register: "Pesquisar:" with its upper-case search over a read-only grid.
QWidget* AbaConsulta(QLineEdit*& pesquisa, TDBGrid*& grade, const QString& nomeGrade);
// "Confirma exclusão?" under "Atenção", Yes or No.
bool ConfirmaExclusao();
// Runs an action of a screen; a failure shows prefixo followed by its text. True when it succeeded.
bool Tentar(const QString& prefixo, const std::function<void()>& acao);
// The five buttons of a button frame to their handlers.
void ConectarBotoes(TFrameBtnsCRUD* frame, QObject* alvo, const std::function<void()>& adicionar,
                    const std::function<void()>& salvar, const std::function<void()>& cancelar,
                    const std::function<void()>& editar, const std::function<void()>& excluir);

} // namespace talvex::fiscal
