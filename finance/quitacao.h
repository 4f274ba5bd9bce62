#pragma once

#include "finance/movimentos.h"
#include "platform/base/currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class TCustomIniFile;
class TDBConnection;
class TDBQuery;

namespace talvex::finance {

// What the settling dialogs of receivables and payables share.

// The open session of this terminal's register for a cash means: nCaixa is read from the ini file; 0 when
// the terminal has no register or the register no open session. Takes no lock: the confirmation checks and
// locks the session again.
int SessaoParaMeio(TDBConnection& conexao, TCustomIniFile& ini, int& nCaixa);
// The register session a chosen means needs: true for a means that is no cash means, or with codCaixa set
// to this terminal's open session; false, with meio set to -1 and codCaixa to 0, when there is none.
bool SessaoDoMeio(TDBConnection& conexao, TCustomIniFile& ini, int& meio, int& nCaixa, int& codCaixa);

// Opens the active accounts with their bank's name ("CODCC", "TITULAR", "nomeBanco") unless open.
void AbrirContasAtivas(TDBQuery& contas);

// An instalment as the dialog read it.
struct ParcelaLida {
    int Id = 0;
    Currency Valor;
    QDateTime Vcto;
};
// Locks the instalments of a settlement (one statement in key order, so two workstations with overlapping
// selections cannot deadlock) and checks that each is still open with the value and due date read; raises
// EParcelaAlterada otherwise. tabela is "VCTOVENDA" or "VCTOCOMPRA", its key "ID_" + tabela.
void BloquearParcelas(TDBConnection& conexao, const QString& tabela, const QList<ParcelaLida>& parcelas);

// Runs the writing of a settlement under a savepoint: any failure goes back to it, so what the dialog held
// before the confirmation (its transaction, the cheques typed) stays and nothing half-done of this attempt
// does. The failure itself is raised again as it was.
void GravarSobSavepoint(TDBConnection& conexao, const std::function<void()>& gravar);
// Runs gravar and commits; EParcelaAlterada rolls the whole transaction back before it is raised again.
void EfetuarQuitacao(TDBConnection& conexao, const std::function<void()>& gravar);

// A value that stays as it is, or an integer NULL when it is null (the key columns of an instalment).
QVariant InteiroOuNulo(const QVariant& valor);

// The assignments every settled row gets: paid ("VALORPAGO", "VALORPAGOATUAL" = pago), closed ("NP" 1,
// "PAGTOEFETIVADO"), the means and whether it is a card, the payment's moment and who settled it when.
// Appended to sets, their values to valores.
void MarcarQuitada(QStringList& sets, QVariantMap& valores, const QString& meio, const Currency& pago,
                   const QDateTime& momento, const QString& usuario);

// "Venda 12/3 - RAZAO - ": how the movements of a settlement name the instalment and its partner.
QString TextoDaParcela(TOrigemMovimento origem, int codigo, int parcela, const QString& razao);
// The text of a bank entry of the settlement: the instalment, the means, then the observation (the single
// entry of a settlement) or the instalment's description.
QString TextoDoLancamento(const QString& parcela, const QString& meio, bool unico, const QString& obs,
                          const QString& descricao);

// The calculator program of this installation (section "Sistema", key "Calculadora"); empty: none.
QString ProgramaCalculadora(TCustomIniFile& ini);
// An amount as the settling dialogs show totals: "R$ 1.234,56".
QString TextoMoeda(const Currency& valor);

// The moment of the i-th row of a settlement: each further row 8.64 seconds later, so they keep their order.
QDateTime MomentoDaLinha(const QDateTime& inicio, int i);

} // namespace talvex::finance
