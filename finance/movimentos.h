#pragma once

#include "platform/base/currency.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TCustomIniFile;
class TDBConnection;

namespace talvex::finance {

// The document an instalment and its movements belong to: the column that ties them, with "PARCELA".
enum class TOrigemMovimento { omVenda, omServico, omRecAvulso, omCompra, omPagAvulso };

// "CODVENDA", "CODSERV", "CODREC_AVULSO", "CODCOMPRA", "CODPAG_AVULSO".
QString ColunaOrigem(TOrigemMovimento origem);
// The label a description of a movement begins with: "Saída: ", "Serviço: ", "Receita: ", "Entrada: ",
// "Despesa: ".
QString RotuloOrigem(TOrigemMovimento origem);

// The terminal's register number (section "CAIXA", key "N_CAIXA"); 0 when the key is missing, empty, not a
// whole number or not above 0: the terminal then has no register.
int NumeroCaixa(TCustomIniFile& ini);
// Sets this terminal's register number in its settings file and writes the file.
void DefinirNumeroCaixa(TCustomIniFile& ini, int nCaixa);
// The warning of a cash payment that found no open register: how to set the terminal's register number
// (when it has none) and where to open the register.
QString AvisoCaixaFechado(int nCaixa);

// The open session of a register ("MOVCAIXA" with "STATUS" "ABERTO"), 0 when there is none. The row is
// locked for share until the caller's transaction ends, so a closing at the same moment waits for the entry.
int SessaoAberta(TDBConnection& conexao, int nCaixa);

// One cash entry: a positive amount, "C" money in or "D" money out.
struct LancamentoCaixa {
    TOrigemMovimento Origem = TOrigemMovimento::omVenda;
    int Codigo = 0; // of the origin; 0 for an entry that settles no document
    int Parcela = 0;
    QString DC = QStringLiteral("C");
    QString Descricao;
    Currency Valor;
    QString TipoPagto = QStringLiteral("DINHEIRO");
    QString Operador;
    QDateTime Data; // null: now
};

// Posts a cash entry into the open session of this terminal's register, in the caller's transaction;
// returns its "CODDESPCAIXA". Without a register or an open session raises ECaixaFechado.
int LancarCaixa(TDBConnection& conexao, TCustomIniFile& ini, const LancamentoCaixa& lancamento);
// The same into a known session.
int LancarCaixaNaSessao(TDBConnection& conexao, int codMov, int nCaixa, const LancamentoCaixa& lancamento);

// One bank-account entry: a signed amount (negative is money out).
struct LancamentoConta {
    int CodCC = 0;
    TOrigemMovimento Origem = TOrigemMovimento::omVenda;
    int Codigo = 0;
    int Parcela = 0;
    int CodForn = 0;   // 0: none
    int CodCheque = 0; // the cheque the entry books ("CODCHEQUE"); 0: none
    QString Descricao;
    Currency Valor;
    bool Compensado = true;
    QDateTime DataEmissao; // null: today
    QDateTime DataVcto;    // null: now
    QString Operador;
};
int LancarConta(TDBConnection& conexao, const LancamentoConta& lancamento);

// Deletes the bank entries, cash entries and cheques of one instalment by its origin and "PARCELA" (every
// instalment of the origin when parcela is 0 or less), in the caller's transaction. Writes no audit row.
void EstornarMovimentos(TDBConnection& conexao, TOrigemMovimento origem, int codigo, int parcela);

// Reopens a paid instalment in one transaction of its own: whatever the connection held is rolled back, the
// row of the table (by its key column) is locked, and while it is still paid ("NP" 1) the assignments are
// applied to it (their values bound under the names given) and the movements of its origin and number go.
// False, with nothing changed, when the row is no longer paid; any failure rolls everything back and is
// raised.
bool ReabrirParcelaPaga(TDBConnection& conexao, const QString& tabela, const QString& chave, int id,
                        const QString& atribuicoes, const QVariantMap& valores, TOrigemMovimento origem,
                        int codigo, int parcela);

// The instalment's "CARTAO" flag as the means sets it: "S" for a card, "N" otherwise.
QString CartaoDoMeio(const QString& tipoPagto);

// The active bank accounts ("CODCC", "TITULAR"), ordered by holder.
QList<QPair<int, QString>> ContasAtivas(TDBConnection& conexao);
// The account a card payment goes to: the only active one; with several, the one the chooser returns (0 or
// a code not offered refuses); with none, refuses. Refusals raise EFinanceiro with the operator's message.
using EscolhaConta = std::function<int(const QList<QPair<int, QString>>& contas)>;
int ContaDoCartao(TDBConnection& conexao, const EscolhaConta& escolher);

// The next free number of a column: the largest existing value plus one (1 for none), optionally among the
// rows whose filter column equals a value. A transaction-scoped advisory lock per table, column and filter
// value is taken first, so two sessions asking at once are served one after the other and the second sees
// the first's row once it is committed. Table and column names are checked identifiers.
int ProximoNumero(TDBConnection& conexao, const QString& tabela, const QString& coluna,
                  const QString& colunaFiltro = QString(), const QVariant& valorFiltro = QVariant());
// The same among the rows that match every filter (column, value), for numbers wider than an int.
qint64 ProximoNumeroEntre(TDBConnection& conexao, const QString& tabela, const QString& coluna,
                          const QList<QPair<QString, QVariant>>& filtros);

// A text list of whole numbers ("1, 2,3") as values; raises EFinanceiro for an item that is not one.
QList<qint64> ListaDeCodigos(const QString& lista);
// ":prefixo0, :prefixo1, ..." for a list, and the values under those names.
QString MarcadoresDaLista(const QList<qint64>& valores, const QString& prefixo, QVariantMap& parametros);

// A date or date-time typed or passed as text ("dd/MM/yyyy", "dd/MM/yyyy hh:mm[:ss]", ISO); a date alone
// at the end of a period stands for the end of that day. Raises EFinanceiro for anything else.
QDateTime DataDoTexto(const QString& texto, bool fimDoPeriodo);

} // namespace talvex::finance
