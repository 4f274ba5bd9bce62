#pragma once

#include "platform/ui/db_model.h"

#include <QList>
#include <QString>
#include <functional>
#include <span>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QLayout;
class QWidget;
class TCustomIniFile;
class TRUVePosPrinter;
class TDBConnection;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBQuery;

namespace talvex::finance {

// What the receivables and payables screens share in building their pages.

// One field of the instalment on "Detalhes": its label, its column and whether it is shown only.
struct CampoDetalhe {
    const char *Rotulo, *Campo;
    bool SoLeitura;
};

// Lays the fields out three to a row of form (label, then box), each box named "det_" + its column and bound
// to fonte, and appends them to lista. Returns the boxes in the order of campos; the next free row of form is
// (campos.size() + 2) / 3.
QList<TDBEdit*> MontarCamposDetalhe(QWidget* pagina, QGridLayout* form, TDataSource* fonte,
                                    std::span<const CampoDetalhe> campos, QList<QWidget*>& lista);

// The list of instalments on "Consulta": read-only, several rows at a time, named "DBGrid1".
TDBGrid* GradeDaLista(QWidget* pagina, TDataSource* fonte);

// The counterpart's row on "Detalhes": rotulo, then its "RAZAOSOC" from pessoas picked by chave and bound to
// the instalment's chave in vcto, three columns wide at linha of form.
TDBLookupComboBox* PessoaDoDetalhe(QWidget* pagina, QGridLayout* form, int linha, TDataSource* pessoas,
                                   const QString& chave, TDataSource* vcto, const QString& rotulo);

// "&Alterar" and "&Salvar" at the right under the page.
void BotoesDoDetalhe(QWidget* pagina, QBoxLayout* l, QPushButton*& alterar, QPushButton*& salvar);

// The read-only grid of the instalment's cheques on "Detalhes": number, value, dates, customer, bank, agency,
// account, bank name and drawer, then the columns mais.
TDBGrid* GradeDeCheques(QWidget* pai, TDataSource* fonte, const QList<TDBGridColumn>& mais = {});

// Radio buttons for itens in a box titled titulo, added to layout (side by side when emLinha), each with its
// position as id; the one at marcado is checked.
QButtonGroup* GrupoDeOpcoes(QWidget* dono, QLayout* layout, const QString& titulo, const QStringList& itens,
                            int marcado, bool emLinha = false);

// Runs fazer; a refusal (ERUVeException) is shown as "Erro: " with its message and gives false.
bool TentarNaTela(const std::function<void()>& fazer);

// Prints through imprimir when termica is chosen and impressora gives a printer, under the hourglass; a
// failure is shown. False when nothing was tried.
bool ImprimirNaTermica(const QRadioButton* termica, const std::function<TRUVePosPrinter*()>& impressora,
                       const std::function<void(TRUVePosPrinter&)>& imprimir);
// The same for the receipts of a selection: nothing without rows, and only after "Confirma emissão do(s)
// recibo(s)?".
bool ImprimirRecibosNaTermica(const QList<int>& selecao, const QRadioButton* termica,
                              const std::function<TRUVePosPrinter*()>& impressora,
                              const std::function<void(TRUVePosPrinter&)>& imprimir);

// The settling of the rows selecao of q: nothing unless the current row is open ("NP" 0); "Selecione somente
// parcelas em aberto!" when a selected row is not. A refusal raised by abrir rolls conexao back and is shown;
// afterwards the current row is the one it was, as far as the list still reaches.
void QuitarSelecao(TDBQuery& q, const QList<int>& selecao, TDBConnection& conexao,
                   const std::function<void()>& abrir);
// The reversal of the one settled row ("NP" 1) selected in q, after "Confirma estorno de recebimento do
// registro selecionado?": goes to it and runs estornar under the hourglass. True when it was tried.
bool EstornarSelecao(TDBQuery& q, const QList<int>& selecao, const std::function<void()>& estornar);
// Whether the cheques of the selected instalment are worth showing: some row selected and cheques (qtde)
// bound to it, "Nenhum cheque está vinculado a esta parcela!!!" otherwise.
bool HaChequesNaSelecao(const QList<int>& selecao, const std::function<int()>& qtde);

// With "Jato/Laser" the receipt goes to the page receipt and the report button to the page reports, each
// once the program installed it.
void LigarBotoesDaImpressora(QRadioButton* termica, QPushButton* recibo, QPushButton* relatorio,
                             bool relatoriosNaPagina);

// The usage event of a list's report button: category "Recebimentos" or "Pagamentos", action "Imprimir",
// label "Relatório" and the chosen report's index. The program installs the recorder; a failing one never
// stops the print.
using RegistroUsoLista =
    std::function<void(const QString& categoria, const QString& acao, const QString& rotulo, int valor)>;
void SetRegistroUsoLista(RegistroUsoLista registro);
void RegistrarUsoLista(const QString& categoria, int indiceRelatorio);

// The page receipt of "&Recibo" ("Jato/Laser"), installed by the program over the printouts: the instalment
// rows ("ID_VCTOVENDA" or "ID_VCTOCOMPRA") in the order they were selected and the customer or supplier of
// the current row.
enum class OrigemReciboPagina { Recebimentos, Pagamentos };
struct ConsultasContas;
inline std::function<void(const ConsultasContas& dados, OrigemReciboPagina origem, const QList<int>& parcelas,
                          int pessoa)>
    ImprimirReciboPagina;
// The page receipt of a selection: nothing without rows, without "Jato/Laser" or before the program installed
// it, and only after "Confirma emissão do(s) recibo(s)?"; a refusal is shown. True when it was tried.
bool ImprimirRecibosNaPagina(const QList<int>& selecao, const QRadioButton* pagina,
                             const std::function<void()>& imprimir);

// The settling dialogs of receivables and payables.

// The means (MeiosRecebimento) as radio buttons four to a row of grupo, each with its position as id.
QButtonGroup* MontarMeios(QGroupBox* grupo);
// An amount box, right-aligned, named nome, with its label before it at (linha, coluna) of grade.
QLineEdit* CampoDeValor(QWidget* dono, QGridLayout* grade, const char* rotulo, const char* nome, int linha,
                        int coluna, bool leitura);
// "Selecione a Conta:" with the account box and "Lançamento único" on row linha of grade.
QComboBox* MontarLinhaDaConta(QWidget* dono, QGridLayout* grade, int linha, QCheckBox*& unico);
// The account box filled from the open accounts (text "TITULAR  nomeBanco", data "CODCC"), nothing chosen.
void PreencherContas(QComboBox* combo, TDBQuery& contas);
// The buttons under the dialog: "&Cheques", "=" (shown only when a calculator is set up) and confirmar.
struct BotoesQuitacao {
    QPushButton *Cheques = nullptr, *Calculadora = nullptr, *Confirmar = nullptr;
};
BotoesQuitacao MontarBotoesQuitacao(QWidget* dono, QBoxLayout* raiz, TCustomIniFile& ini,
                                    const QString& confirmar);
// The observations go into a column of 100 characters: longer text is cut as it is typed. mudou runs after
// each change.
void LimitarObservacoes(QPlainTextEdit* memo, const std::function<void()>& mudou = {});
// No means chosen.
void DesmarcarMeios(QButtonGroup* meios);
// The account chosen in the box (its "CODCC"); 0 when none.
int ContaEscolhida(const QComboBox* contas);
// How the confirmation of a settling dialog ended.
enum class TFimQuitacao { fqFeita, fqAlterada, fqFalhou };
// Runs the settlement under the hourglass. An instalment settled elsewhere meanwhile (nothing of this one is
// kept) shows its message and gives fqAlterada; any other failure, rolled back to the confirmation so the
// dialog keeps what was typed, shows "Erro: " with it and gives fqFalhou.
TFimQuitacao EfetuarNaTela(const std::function<void()>& efetuar);
// Starts the calculator of this installation, if any, as a program of its own (never through a shell).
void AbrirCalculadora(TCustomIniFile& ini);

} // namespace talvex::finance
