/*
 * Holds the building blocks that account list and settlement screens share: widget builders,
 * guarded actions on the selected rows, printing routes and small helpers. The builders give each
 * widget a parent, so Qt frees it with its page or dialog. The actions take the caller's work as a
 * function, check selection and state first, ask for confirmation where needed, then run it and
 * turn program exceptions into messages. Selections are lists of dataset bookmarks, and NP on the
 * current row separates open instalments (0) from settled ones (1). The usage recorder is the only
 * state kept here between calls.
 */
#include "finance/tela_contas.h"

#include "components/ruve_pos_printer.h"

#include "finance/finance_exceptions.h"
#include "finance/quitacao.h"
#include "finance/quitar_receber.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvex::finance {

// Each button's id is its position in itens, so the group's checkedId() can be used directly as an
// option index. A marcado outside the list, such as -1, leaves every button unchecked.
QButtonGroup* GrupoDeOpcoes(QWidget* dono, QLayout* layout, const QString& titulo, const QStringList& itens,
                            int marcado, bool emLinha) {
    auto* g = new QGroupBox(titulo, dono);
    QBoxLayout* l = emLinha ? static_cast<QBoxLayout*>(new QHBoxLayout(g)) : new QVBoxLayout(g);
    auto* grupo = new QButtonGroup(g);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens.at(i), g);
        grupo->addButton(r, i);
        l->addWidget(r);
        r->setChecked(i == marcado);
    }
    layout->addWidget(g);
    return grupo;
}

// Returns false only after the error has been shown, so callers need no message of their own.
// Exceptions that are not ERUVeException pass through.
bool TentarNaTela(const std::function<void()>& fazer) {
    try {
        fazer();
        return true;
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
        return false;
    }
}

// Checks the current row and then the whole selection before abrir runs, so one settled instalment
// stops the operation before anything is opened. The check moves the dataset's cursor, which is
// why the starting record number is kept. Bookmarks that can no longer be reached are skipped.
void QuitarSelecao(TDBQuery& q, const QList<int>& selecao, TDBConnection& conexao,
                   const std::function<void()>& abrir) {
    if (!q.Active() || q.IsEmpty() || q.FieldByName(QStringLiteral("NP")).AsInteger() != 0 ||
        selecao.isEmpty())
        return;
    const int atual = q.RecNo();
    for (int b : selecao)
        if (q.GotoBookmark(b) && q.FieldByName(QStringLiteral("NP")).AsInteger() != 0) {
            q.SetRecNo(atual);
            ShowMessage(QStringLiteral("Selecione somente parcelas em aberto!"));
            return;
        }
    try {
        abrir();
    } catch (const ERUVeException& e) {
        // Ends whatever transaction the failed work left pending on the connection, before the
        // message holds the screen.
        conexao.Rollback();
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
    }
    // The list may have been closed or become shorter while abrir ran, so the old position is
    // capped: from record 10 with 7 left, the cursor goes to 7.
    if (q.Active() && !q.IsEmpty())
        q.SetRecNo(qMin(atual, q.RecordCount()));
}

// Reversal works on exactly one settled row. True means the user confirmed and the reversal was
// attempted, even if TentarNaTela then showed an error; false means nothing was tried.
bool EstornarSelecao(TDBQuery& q, const QList<int>& selecao, const std::function<void()>& estornar) {
    if (!q.Active() || q.IsEmpty() || q.FieldByName(QStringLiteral("NP")).AsInteger() != 1 ||
        selecao.size() != 1)
        return false;
    if (MessageDlg(QStringLiteral("Confirma estorno de recebimento do registro selecionado?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return false;
    talvex::fiscal::Ampulheta ampulheta;
    TentarNaTela([&] {
        // The selected row may differ from the current one, so the cursor moves to it before
        // estornar runs.
        q.GotoBookmark(selecao.first());
        estornar();
    });
    return true;
}

// An empty selection returns false without a message and without calling qtde, so the count is
// only requested when there is a row to count for.
bool HaChequesNaSelecao(const QList<int>& selecao, const std::function<int()>& qtde) {
    if (selecao.isEmpty())
        return false;
    if (qtde() == 0) {
        ShowMessage(QStringLiteral("Nenhum cheque está vinculado a esta parcela!!!"));
        return false;
    }
    return true;
}

// The result says whether this route took the job, not whether paper came out: a printing error is
// shown and still gives true. False means the thermal option is off or no printer was supplied,
// and the caller may try another route.
bool ImprimirNaTermica(const QRadioButton* termica, const std::function<TRUVePosPrinter*()>& impressora,
                       const std::function<void(TRUVePosPrinter&)>& imprimir) {
    if (!termica->isChecked())
        return false;
    // An empty impressora function is tested first, because calling an empty std::function throws.
    TRUVePosPrinter* p = impressora ? impressora() : nullptr;
    if (!p)
        return false;
    talvex::fiscal::Ampulheta ampulheta;
    try {
        imprimir(*p);
    } catch (const std::exception& e) {
        ShowMessage(talvex::fiscal::TextoErro(e));
    }
    return true;
}

// Selection and printer option are tested before the question, so the user is not asked about a
// job this route will not take. A refusal also returns false, the same value as not applicable.
bool ImprimirRecibosNaTermica(const QList<int>& selecao, const QRadioButton* termica,
                              const std::function<TRUVePosPrinter*()>& impressora,
                              const std::function<void(TRUVePosPrinter&)>& imprimir) {
    if (selecao.isEmpty() || !termica->isChecked())
        return false;
    if (MessageDlg(QStringLiteral("Confirma emissão do(s) recibo(s)?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return false;
    return ImprimirNaTermica(termica, impressora, imprimir);
}

// Lays the fields out three to a row, each using two grid columns for label and box: index 4 lands
// in row 1, label in column 2 and box in column 3. Rows count from 0 on every call. The boxes are
// returned and also appended to lista, which keeps its earlier entries.
QList<TDBEdit*> MontarCamposDetalhe(QWidget* pagina, QGridLayout* form, TDataSource* fonte,
                                    std::span<const CampoDetalhe> campos, QList<QWidget*>& lista) {
    QList<TDBEdit*> caixas;
    int i = 0;
    for (const CampoDetalhe& c : campos) {
        auto* e = new TDBEdit(pagina);
        e->setObjectName(QStringLiteral("det_") + QString::fromLatin1(c.Campo));
        e->SetDataSource(fonte);
        e->SetDataField(QString::fromLatin1(c.Campo));
        e->Binding().SetReadOnly(c.SoLeitura);
        form->addWidget(new QLabel(QString::fromUtf8(c.Rotulo), pagina), i / 3, (i % 3) * 2);
        form->addWidget(e, i / 3, (i % 3) * 2 + 1);
        lista << e;
        caixas << e;
        ++i;
    }
    return caixas;
}

TDBGrid* GradeDaLista(QWidget* pagina, TDataSource* fonte) {
    auto* grade = new TDBGrid(pagina);
    grade->setObjectName(QStringLiteral("DBGrid1"));
    grade->SetDataSource(fonte);
    grade->SetMultiSelect(true);
    grade->SetReadOnly(true);
    return grade;
}

// The same field name, chave, is the key in the people list and the field written in vcto, so both
// datasets must have it. The box spans three columns to line up with the paired fields of
// MontarCamposDetalhe.
TDBLookupComboBox* PessoaDoDetalhe(QWidget* pagina, QGridLayout* form, int linha, TDataSource* pessoas,
                                   const QString& chave, TDataSource* vcto, const QString& rotulo) {
    auto* c = new TDBLookupComboBox(pagina);
    c->SetListSource(pessoas);
    c->SetKeyField(chave);
    c->SetListField(QStringLiteral("RAZAOSOC"));
    c->SetDataSource(vcto);
    c->SetDataField(chave);
    form->addWidget(new QLabel(rotulo, pagina), linha, 0);
    form->addWidget(c, linha, 1, 1, 3);
    return c;
}

void BotoesDoDetalhe(QWidget* pagina, QBoxLayout* l, QPushButton*& alterar, QPushButton*& salvar) {
    auto* botoes = new QHBoxLayout;
    alterar = new QPushButton(QStringLiteral("&Alterar"), pagina);
    salvar = new QPushButton(QStringLiteral("&Salvar"), pagina);
    botoes->addStretch();
    botoes->addWidget(alterar);
    botoes->addWidget(salvar);
    l->addLayout(botoes);
}

// The caller's extra columns come after the fixed ones, so positions of the fixed columns are the
// same on every screen.
TDBGrid* GradeDeCheques(QWidget* pai, TDataSource* fonte, const QList<TDBGridColumn>& mais) {
    auto* grade = new TDBGrid(pai);
    grade->SetDataSource(fonte);
    grade->SetReadOnly(true);
    QList<TDBGridColumn> colunas{
        {QStringLiteral("NUMCH"), QStringLiteral("N° Cheque:"), 10, true},
        {QStringLiteral("VALOR"), QStringLiteral("Valor:"), 10, true},
        {QStringLiteral("DATAEMISSAO"), QStringLiteral("Data Emissão:"), 10, true},
        {QStringLiteral("DATACOMPENSACAO"), QStringLiteral("Data Compensação:"), 10, true},
        {QStringLiteral("NOME"), QStringLiteral("Cliente:"), 20, true},
        {QStringLiteral("NUMBANCO"), QStringLiteral("N° Banco:"), 6, true},
        {QStringLiteral("NUMAG"), QStringLiteral("N° Agência:"), 6, true},
        {QStringLiteral("NUMCC"), QStringLiteral("N° Conta Corrente:"), 10, true},
        {QStringLiteral("NOMEBANCO"), QStringLiteral("Nome Banco:"), 16, true},
        {QStringLiteral("NOMECEDENTE"), QStringLiteral("Cedente:"), 16, true}};
    colunas << mais;
    grade->Model()->SetColumns(colunas);
    return grade;
}

// Only a toggle updates the buttons; their state before the first one is up to the caller.
// ImprimirReciboPagina is looked up at each toggle, while relatoriosNaPagina is fixed when
// connecting. The connection ends with recibo, but relatorio is a plain captured pointer and must
// live as long.
void LigarBotoesDaImpressora(QRadioButton* termica, QPushButton* recibo, QPushButton* relatorio,
                             bool relatoriosNaPagina) {
    QObject::connect(termica, &QRadioButton::toggled, recibo,
                     [termica, recibo, relatorio, relatoriosNaPagina] {
                         recibo->setEnabled(termica->isChecked() || bool(ImprimirReciboPagina));
                         relatorio->setEnabled(termica->isChecked() || relatoriosNaPagina);
                     });
}

// Page counterpart of ImprimirRecibosNaTermica, usable only when a page printing function is
// installed. After confirmation it returns true even if printing failed, since TentarNaTela has
// already shown the error.
bool ImprimirRecibosNaPagina(const QList<int>& selecao, const QRadioButton* pagina,
                             const std::function<void()>& imprimir) {
    if (selecao.isEmpty() || !pagina->isChecked() || !ImprimirReciboPagina)
        return false;
    if (MessageDlg(QStringLiteral("Confirma emissão do(s) recibo(s)?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return false;
    TentarNaTela(imprimir);
    return true;
}

// Four buttons to a row: index 5 goes to row 1, column 1. The id is the position in
// MeiosRecebimento(), so reordering that list changes what a checked id means. No button starts
// checked.
QButtonGroup* MontarMeios(QGroupBox* grupo) {
    auto* gm = new QGridLayout(grupo);
    auto* meios = new QButtonGroup(grupo);
    const QStringList nomes = MeiosRecebimento();
    for (int i = 0; i < nomes.size(); ++i) {
        auto* r = new QRadioButton(nomes.at(i), grupo);
        meios->addButton(r, i);
        gm->addWidget(r, i / 4, i % 4);
    }
    return meios;
}

// Takes two grid columns, coluna for the label and the next for the box, so neighbouring fields
// must be two apart.
QLineEdit* CampoDeValor(QWidget* dono, QGridLayout* grade, const char* rotulo, const char* nome, int linha,
                        int coluna, bool leitura) {
    auto* e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    e->setAlignment(Qt::AlignRight);
    grade->addWidget(new QLabel(QString::fromUtf8(rotulo), dono), linha, coluna);
    grade->addWidget(e, linha, coluna + 1);
    return e;
}

QComboBox* MontarLinhaDaConta(QWidget* dono, QGridLayout* grade, int linha, QCheckBox*& unico) {
    grade->addWidget(new QLabel(QStringLiteral("Selecione a Conta:"), dono), linha, 0);
    auto* contas = new QComboBox(dono);
    contas->setObjectName(QStringLiteral("DBLookupComboBox1"));
    contas->setMinimumWidth(300);
    grade->addWidget(contas, linha, 1, 1, 2);
    unico = new QCheckBox(QStringLiteral("Lançamento único"), dono);
    grade->addWidget(unico, linha, 3);
    return contas;
}

// Appends without clearing, so a second call on the same box would repeat the accounts. The
// dataset is left at its end.
void PreencherContas(QComboBox* combo, TDBQuery& contas) {
    for (contas.First(); !contas.Eof(); contas.Next())
        combo->addItem(contas.FieldByName(QStringLiteral("TITULAR")).AsString() + QStringLiteral("  ") +
                           contas.FieldByName(QStringLiteral("nomeBanco")).AsString(),
                       contas.FieldByName(QStringLiteral("CODCC")).AsInteger());
    // Qt selects the first item added to an empty box; resetting the index makes the user choose
    // an account deliberately.
    combo->setCurrentIndex(-1);
}

BotoesQuitacao MontarBotoesQuitacao(QWidget* dono, QBoxLayout* raiz, TCustomIniFile& ini,
                                    const QString& confirmar) {
    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    BotoesQuitacao b;
    b.Cheques = new QPushButton(QStringLiteral("&Cheques"), dono);
    b.Cheques->setToolTip(QStringLiteral("Adicionar Cheque"));
    b.Calculadora = new QPushButton(QStringLiteral("="), dono);
    b.Calculadora->setToolTip(QStringLiteral("Calculadora"));
    // Hidden when no calculator program is found for these settings, the same condition under
    // which AbrirCalculadora does nothing.
    b.Calculadora->setVisible(!ProgramaCalculadora(ini).isEmpty());
    b.Confirmar = new QPushButton(confirmar, dono);
    botoes->addWidget(b.Cheques);
    botoes->addWidget(b.Calculadora);
    botoes->addStretch();
    botoes->addWidget(b.Confirmar);
    return b;
}

void LimitarObservacoes(QPlainTextEdit* memo, const std::function<void()>& mudou) {
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, mudou] {
        const QString t = memo->toPlainText();
        if (t.size() > 100) {
            // Without the blocker, setPlainText would emit textChanged and enter this handler
            // again. It covers only the truncation, so mudou still runs once per edit, after the
            // text has its final length.
            const QSignalBlocker bloqueio(memo);
            memo->setPlainText(t.left(100));
            // Replacing the text sends the cursor to the start; moving it to the end lets typing
            // continue there.
            memo->moveCursor(QTextCursor::End);
        }
        if (mudou)
            mudou();
    });
}

// An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the loop
// and must be restored afterwards, or several means could be checked together.
void DesmarcarMeios(QButtonGroup* meios) {
    meios->setExclusive(false);
    for (QAbstractButton* b : meios->buttons())
        b->setChecked(false);
    meios->setExclusive(true);
}

// Zero stands for no account chosen, the state in which PreencherContas leaves the box.
int ContaEscolhida(const QComboBox* contas) {
    return contas->currentIndex() >= 0 ? contas->currentData().toInt() : 0;
}

TFimQuitacao EfetuarNaTela(const std::function<void()>& efetuar) {
    talvex::fiscal::Ampulheta espera;
    try {
        efetuar();
    } catch (const EParcelaAlterada& e) {
        // Handled ahead of the general case so that a changed instalment keeps its own result,
        // letting the caller tell it from an ordinary failure.
        ShowMessage(e.Message());
        return TFimQuitacao::fqAlterada;
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
        return TFimQuitacao::fqFalhou;
    }
    return TFimQuitacao::fqFeita;
}

void AbrirCalculadora(TCustomIniFile& ini) {
    const QString programa = ProgramaCalculadora(ini);
    if (!programa.isEmpty() && !QProcess::startDetached(programa, {}))
        ShowMessage(QStringLiteral("Não foi possível abrir a calculadora: ") + programa);
}

namespace {
// Built on first use, so the recorder can be set or read at any point of startup.
RegistroUsoLista& registroUsoLista() {
    static RegistroUsoLista r;
    return r;
}
} // namespace

// Replaces the previous recorder; passing an empty function turns recording off.
void SetRegistroUsoLista(RegistroUsoLista registro) {
    registroUsoLista() = std::move(registro);
}

void RegistrarUsoLista(const QString& categoria, int indiceRelatorio) {
    if (!registroUsoLista())
        return;
    // Statistics only: whatever happens to them, the print goes on.
    try {
        registroUsoLista()(categoria, QStringLiteral("Imprimir"), QStringLiteral("Relatório"),
                           indiceRelatorio);
    } catch (const std::exception& e) {
        qWarning("Usage event of %s not recorded: %s", qUtf8Printable(categoria), e.what());
    }
}

} // namespace talvex::finance
