#pragma once

#include "registers/grade_escolha.h"
#include "registers/lista_por_demanda.h"

#include <QString>
#include <exception>
#include <functional>
#include <initializer_list>

class QBoxLayout;
class QFormLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TDataSource;
class TDBEdit;
class TDBLookupComboBox;

namespace talvex::registers {

// The "Dados Cadastrais" page of a people register: two form columns above whatever the page adds below,
// the left one headed by the record's read-only "Código:" box on `campoCodigo` of `fonte`.
struct ColunasPessoa {
    QVBoxLayout* Pagina;
    QFormLayout *Esquerda, *Direita;
};
ColunasPessoa MontarColunasPessoa(QWidget* pagina, TDataSource* fonte, const QString& campoCodigo,
                                  TDBEdit*& codigo);

// A list box bound to `campo` of `fonte`, choosing `chave` of `lista` by `mostra`, with its caption.
TDBLookupComboBox* ListaPessoa(QFormLayout* form, const QString& rotulo, TDataSource* fonte,
                               const QString& campo, TDataSource* lista, const QString& chave,
                               const QString& mostra, const QString& nome);

// A register's navigator over its search list and its Incluir, Salvar, Excluir and Alterar buttons, held in
// the screen's own members.
struct BotoesCadastro {
    QWidget*& Navegador;
    QPushButton *&Incluir, *&Salvar, *&Excluir, *&Alterar;
};
// Makes them into `barra`; a failed move is shown to the operator.
void BarraCadastro(QBoxLayout* barra, QWidget* pagina, std::function<void(Navegacao)> navegar,
                   const QString& nomeNavegador, const BotoesCadastro& b);
// Browsing: all but Salvar (and the extras) open; editing: only Salvar.
void EstadoCadastro(const BotoesCadastro& b, bool editando, std::initializer_list<QWidget*> extras = {});

// Runs `acao`; a failure is shown to the operator. False where it failed.
bool TentarMostrando(const std::function<void()>& acao);

// The search's row of `codigo` where it has one; otherwise (and not while editing) the record itself is
// opened with `abrir`. True where the register should then show the search's current row.
template <class Dados, class Abrir>
bool LocalizarOuAbrir(Dados& dados, const QString& chave, int codigo, Abrir abrir) {
    try {
        if (codigo > 0 && !dados.Editando() && !dados.Lista().Localizar(chave, codigo)) {
            abrir(codigo);
            return false;
        }
    } catch (const std::exception& e) {
        MostrarErro(e);
        return false;
    }
    return true;
}

} // namespace talvex::registers
