#pragma once

// What the manifest and bill-of-lading screens share: labelled bound boxes, grids and buttons, the message of
// a refused rule, the colours of a status, the search filters, the question before leaving an edited record,
// and the emission dialogs' calls with their buttons off and their answer tabs.

#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class QBoxLayout;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class TDataSource;
class TDBEdit;
class TDataSet;

namespace talvex::transport {

struct RespostaMDFe;

namespace tela_dfe {

// A label and the bound box of the column in the next two cells of the row.
TDBEdit* CampoRotulado(QGridLayout* g, int linha, int coluna, const QString& rotulo, TDataSource* fonte,
                       const char* campo, const char* nome, bool leitura = false);
TDBGrid* Grade(TDataSource* fonte, const char* nome, const QList<TDBGridColumn>& colunas);
QPushButton* Botao(QBoxLayout* linha, const QString& texto, const char* nome);
// Runs the work; a refused rule shows its message in the warning box "Atenção" and focuses its field,
// another failure its message after the prefix. False after a failure.
bool Mostrando(QWidget* tela, const std::function<void()>& f, const QString& prefixo = QString());
// The row colour of a stored status: authorised, cancelled, closed; invalid for the others.
QColor CorStatus(const QString& statusRet);
// The search grid's rows coloured by the status column of the list; a chosen row opens on the record page.
void ListaPorStatus(TDBGrid* grade, const TDataSet& lista, const QString& coluna, QWidget* tela,
                    const std::function<void()>& escolhida);

// The record steps of an entry screen whose data has Incluir, Alterar, Salvar, Cancelar and Excluir: the
// record page shown, the step run, the buttons following (estado) and the first box focused.
struct EdicaoDFe {
    QTabWidget* Abas = nullptr;
    int IndiceCadastro = 0;
    QWidget* Tela = nullptr;
    QWidget* Foco = nullptr;
    std::function<void(bool)> Estado;
    std::function<bool()> Editando;

    template <class D> void Incluir(D& d) const {
        iniciar([&] { d.Incluir(); });
    }
    template <class D> void Alterar(D& d) const {
        iniciar([&] { d.Alterar(); });
    }
    template <class D> bool Salvar(D& d) const {
        if (!Mostrando(
                Tela, [&] { d.Salvar(); }, QStringLiteral("Erro ao Salvar! ")))
            return false;
        Estado(false);
        return true;
    }
    template <class D> void Cancelar(D& d) const {
        protegido([&] { d.Cancelar(); });
        Estado(false);
    }
    // After "Yes" to the question; a refusal or failure shows its message.
    template <class D> void Excluir(D& d, int codigo, const QString& pergunta) const {
        if (codigo > 0 && !Editando() && confirmar(pergunta))
            Mostrando(
                Tela, [&] { d.Excluir(); }, QStringLiteral("Erro ao excluir! "));
    }

private:
    void iniciar(const std::function<void()>& passo) const;
    static void protegido(const std::function<void()>& passo);
    static bool confirmar(const QString& pergunta);
};

// The search page's filters above its grid: the period and the number.
struct FiltrosConsulta {
    QLineEdit *Inicial = nullptr, *Final = nullptr, *Numero = nullptr;
    QPushButton* Pesquisar = nullptr;
};
FiltrosConsulta MontarFiltros(QVBoxLayout* pagina, const QString& rotuloNumero);
// The period typed: false (the wrong date said) when a box holds no day.
bool LerPeriodo(const FiltrosConsulta& f, QDate& inicial, QDate& final);
// Another page chosen while the record page is edited: the question; "No" goes back to the record page and
// answers false, "Yes" runs cancelar.
bool DeixarCadastro(QTabWidget* abas, int indiceCadastro, int indice, bool editando,
                    const std::function<void()>& cancelar);

QPushButton* BotaoDialogo(const char* nome, const QString& texto);
QPlainTextEdit* MemoLeitura(const char* nome);
// A call to the component with the buttons off; a failure shows its message. The buttons come back after.
void Chamar(const QList<QPushButton*>& botoes, const std::function<void()>& passo);
// The answer into its tabs: text, full answer, the XML (from memory) and the data lines.
void MostrarResposta(const RespostaMDFe& r, QPlainTextEdit* resposta, QPlainTextEdit* completa,
                     QPlainTextEdit* xml, QPlainTextEdit* dados);

} // namespace tela_dfe
} // namespace talvex::transport
