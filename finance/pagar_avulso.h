#pragma once

#include "platform/base/currency.h"

#include <QDate>
#include <QString>
#include <functional>

class TDataSource;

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

// Stand-alone payables ("Despesa"): typed, split into a plan, duplicated, changed, deleted and found on the
// payables screen's current-instalment dataset. Every save commits at once (a plan instalment by
// instalment); new codes come from the numbering of the finance data access, so two workstations saving at
// the same moment get different codes.
class PagarAvulso {
public:
    PagarAvulso(TPagamentos& tela, const QString& usuario);

    // The page's rows: the stand-alone payables issued today or later, by code, on the last one.
    void Abrir();
    void Fechar();
    bool Editando() const;

    void Incluir();
    void Alterar();
    // Saves the row being typed; a refused save leaves it in editing with what was typed and raises.
    void Salvar();
    // Deletes the current row with its bank entries, cash entries and issued cheques in one transaction.
    void Excluir();
    // Splits the current row's value into its "N_PARC" instalments, one dialog each; returns how many were
    // saved (0 with one instalment or none). A failing instalment stops the plan and raises; those saved
    // before stay.
    int CalcularParcelas(const DialogoParcela& dialogo);
    // The next instalment after the current row, with a code of its own.
    void Duplicar();

    // "Cod. Avulso:" keeps the digits of the text; "N° DOC/NF:" the text as typed. Nothing searched (no
    // digits, an empty text) or found: true; false when no row has it.
    bool ConsultarCodigo(const QString& texto);
    bool ConsultarNF(const QString& texto);

    // Overridable "today" (tests); null: the current date.
    QDate Hoje;
    QDate DataHoje() const { return Hoje.isValid() ? Hoje : QDate::currentDate(); }

private:
    void novaLinha();
    void zerarPagamento();
    void gravar(bool novo, bool carimbarAgora);

    TPagamentos& m_tela;
    QString m_usuario;
};

} // namespace talvex::finance
