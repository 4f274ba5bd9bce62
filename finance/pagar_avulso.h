#pragma once

#include "finance/movimentos.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TDataSource;
class TDBConnection;
class TDBQuery;

namespace talvex::finance {

class TPagamentos;

// The answer of the instalment dialog: go on with the plan, or stop after this instalment. Closing the
// dialog by its frame counts as stopping.
enum class RespostaParcela { rpContinuar, rpCancelar };
// Shows the instalment being generated (the page's record) for checking; the last instalment's value is
// the exact remainder of the plan and is shown read-only.
using DialogoParcela = std::function<RespostaParcela(TDataSource* fonte, int parcela, bool ultima)>;

// A due date on a fixed day of the month: the day, or the month's last day when the month is shorter;
// February keeps 28 for the days 29 to 31, in leap years too.
QDate DiaFixoNoMes(const QDate& mes, int dia);
// The due date of instalment i (from 1) of a plan: with a fixed day, the base moved on i months and set to
// that day; without one, the base plus 30 x i days.
QDate VencimentoDoPlano(const QDate& base, int i, int diaFixo);
// The value of the next instalment: what remains over the instalments left, in cents with ties to even; the
// last one takes the exact remainder.
Currency ValorDaParcela(const Currency& restante, int parcelasRestantes);

// Where stand-alone instalments live: their table, its key, their code column, the person column, their
// movement origin and what a plan copies besides the common columns.
struct LadoAvulso {
    QString Tabela, Id, Codigo, Pessoa;
    TOrigemMovimento Origem = TOrigemMovimento::omPagAvulso;
    QStringList Copiados;         // further columns a plan or a copy takes over
    bool Comandas = false;        // every save sets "COMANDAS_VINCULADAS" to "{0}"
    int TamanhoNF = 10;           // the size of the "NF" column
    bool NFDaCopiaNumero = false; // a copy's "NF" is its instalment number alone
    static LadoAvulso Pagar();
    static LadoAvulso Receber();
};

// Stand-alone instalments on a screen's current-instalment dataset: typed, split into a plan, duplicated,
// changed and deleted. Every save commits at once (a plan instalment by instalment); new codes come from
// the numbering of the finance data access, so two workstations saving at the same moment get different
// codes.
class ContaAvulsa {
public:
    ContaAvulsa(LadoAvulso lado, TDBQuery& vcto, TDataSource* fonte, TDBConnection& conexao,
                const QString& usuario);
    virtual ~ContaAvulsa();

    // The page's rows: the stand-alone instalments issued today or later, by code, on the last one.
    void Abrir();
    virtual void Fechar();
    bool Editando() const;

    void Incluir();
    void Alterar();
    // Saves the row being typed; a refused save leaves it in editing with what was typed and raises.
    void Salvar();
    // Deletes the current row with its bank entries, cash entries and cheques in one transaction; a failure
    // rolls all of it back and raises.
    void Excluir();
    // Splits the current row's value into its "N_PARC" instalments, one dialog each; returns how many were
    // saved (0 with one instalment or none). A failing instalment stops the plan and raises; those saved
    // before stay.
    int CalcularParcelas(const DialogoParcela& dialogo);
    // The next instalment after the current row, with a code of its own.
    void Duplicar();

    // Called after each instalment of a plan is saved, on the saved row.
    std::function<void(TDBQuery& parcela)> AposParcela;

    // Overridable "today" (tests); null: the current date.
    QDate Hoje;
    QDate DataHoje() const { return Hoje.isValid() ? Hoje : QDate::currentDate(); }

protected:
    TDBQuery& vcto() const { return m_vcto; }
    TDBConnection& conexao() const { return m_con; }

private:
    void novaLinha();
    void zerarPagamento();
    void gravar(bool novo, bool carimbarAgora);

    LadoAvulso m_lado;
    TDBQuery& m_vcto;
    TDataSource* m_fonte;
    TDBConnection& m_con;
    QString m_usuario;
};

// Stand-alone payables ("Despesa") on the payables screen, found by code or document number.
class PagarAvulso : public ContaAvulsa {
public:
    PagarAvulso(TPagamentos& tela, const QString& usuario);

    void Fechar() override;
    // "Cod. Avulso:" keeps the digits of the text; "N° DOC/NF:" the text as typed. Nothing searched (no
    // digits, an empty text) or found: true; false when no row has it.
    bool ConsultarCodigo(const QString& texto);
    bool ConsultarNF(const QString& texto);

private:
    TPagamentos& m_tela;
};

} // namespace talvex::finance
