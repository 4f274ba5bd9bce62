#pragma once

#include "platform/base/currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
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

// The calculator program of this installation (section "Sistema", key "Calculadora"); empty: none.
QString ProgramaCalculadora(TCustomIniFile& ini);
// An amount as the settling dialogs show totals: "R$ 1.234,56".
QString TextoMoeda(const Currency& valor);

// The moment of the i-th row of a settlement: each further row 8.64 seconds later, so they keep their order.
QDateTime MomentoDaLinha(const QDateTime& inicio, int i);

} // namespace talvex::finance
