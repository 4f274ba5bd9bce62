#pragma once

#include "finance/movimentos.h"
#include "finance/parcela_boleto.h"
#include "platform/base/currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class TDataSet;
class TDataSource;
class TDBConnection;
class TDBQuery;
class TCustomIniFile;
class TVctoVenda;

enum class TOrigemRecebimento { orVenda, orAvulso, orServico };
enum class TTipoPagto { tpDinheiro, tpCheque, tpBanco, tpCredito, tpDebito, tpTodos };
enum class TFormaPagto { fpVista, fpPrazo, fpTodos };
enum class TSituacaoParcela { stEmAberto, stQuitado, stTodos };
enum class TClassificaData { cdEmissao, cdPagamento, cdVencimento, cdTodos };

namespace talvex::finance {
QString ColunaOrigem(TOrigemRecebimento origem);
TOrigemMovimento OrigemMovimento(TOrigemRecebimento origem);
// The means text a filter selects ("DINHEIRO", ...); empty for tpTodos.
QString TextoTipoPagto(TTipoPagto tipo);
// The due date of instalment m of a plan: with a fixed day, the issue date moved on m months (when the plan's
// days are not 0) and set on that day, February's 29, 30 and 31 becoming 28, and a day the month lacks its
// last day; without one, the issue date plus the plan's days.
QDate VencimentoParcela(const QDate& emissao, int diaFixo, int qtdeDias, int meses);
// An instalment of what is left: total / partes in hundredths, ties to even, on the exact quotient.
Currency DivididoArredondado(Currency total, int partes);
} // namespace talvex::finance

namespace talvex::finance {
// What the receivables' data access runs on: the company settings (the cash register's number), the work
// connection and the shared queries it fills.
struct ConsultasRecebimentos {
    TCustomIniFile* Ini = nullptr;
    TDBConnection* ZConnectionDB = nullptr;
    TDBQuery* ZQRecebimentos = nullptr;
    TDBQuery* ZQuery = nullptr;
};

} // namespace talvex::finance

// The receivables' data access. Holds no state; results stay in the data module's shared queries
// (ZQRecebimentos, ZQuery) until their next use. Never commits: the caller owns the work transaction.
class TModeloDAORecebimentos {
public:
    explicit TModeloDAORecebimentos(const talvex::finance::ConsultasRecebimentos& consultas);

    // The logged-in user stamped into what is written; the work login when not set.
    QString Usuario;

    void ConsultarPorID(const QString& aID, const QString& aIDSaida);
    void ConsultarParcelas(const QString& aID, TOrigemRecebimento aOrigem);
    // Reverses the movements of the instalment (and of every instalment with that card NSU) by each row's own
    // origin, then deletes the rows. Nothing when none matches.
    void Deletar(int aID, const QString& aNSU);
    void DeletarParcela(const QString& aID);
    void DeletarPorIDSaida(int aIDSaida);
    void SQLAtualizarEnvioSMS(int aID);
    void AtualizarTEF_CNF(const QString& aNSU, const QString& aCNF);
    void AtualizarIDCliente(int aIDServico, int aIDCliente);
    // Removes the bank, cash and cheque movements of a sale instalment (all of the sale with 0 or less).
    void Estorno(int aCodVenda, int aParcela);
    void Estorno(TOrigemRecebimento aOrigem, int aCodigo, int aParcela);
    void SomarRecebimento(const QString& aDataInicial, const QString& aDataFinal, TTipoPagto aTipoPagto,
                          TFormaPagto aFormaPagto, TSituacaoParcela aSituacaoParcela,
                          TClassificaData aClassficaData, const QString& aCodVend);
    Currency SomarComandas(const QString& aIDs);
    // The instalments of the keys with their customer's and city's columns, ordered by customer and key: the
    // rows a slip run works on. No shared query is touched.
    QList<talvex::finance::TParcelaBoleto> ConsultarBoletos(const QList<int>& ids);
    void ConsultarBoletoNumDoc(const QString& ALinhaDigitavel, const QString& ANumDoc,
                               const QString& ANossoNumero, const QString& ANumeroConta,
                               const QString& ANumeroBanco, bool AUtilizaNossoNumero);
    // The keys of the instalments ConsultarBoletoNumDoc lists for the same slip, in key order; the shared
    // queries are left as they are.
    QList<int> ParcelasDoBoleto(const QString& ALinhaDigitavel, const QString& ANumDoc,
                                const QString& ANossoNumero, const QString& ANumeroConta,
                                const QString& ANumeroBanco, bool AUtilizaNossoNumero);
    Currency Somar(int aCodVenda);
    // Returns the new row's key.
    int Inserir(const QString& aID, TOrigemRecebimento aOrigem, const TVctoVenda& aVctoVenda);
    int ObterUltimaParcela(const QString& aID, TOrigemRecebimento aOrigem);
    // Generates the instalments of a document into the caller's open, empty "VCTOVENDA" dataset, showing
    // each to the operator (MostrarParcela) and posting cash and card payments at once. A closed register, an
    // account that cannot be chosen or a dialog left without OK stop the run with the unfinished row
    // cancelled; the rows posted before stay. Always 0.
    int CalcularParcelas(const QString& ANomeCliente, int AQtdeParcela, int ACodFormaPagto, int ACodDepto,
                         int ADiaVcto, int ANumeroCTE, Currency AValorTotal, const QDateTime& ADataEmissao,
                         TDataSet& AQuery, TDataSource* ADataSource);
    void GetContasDoDia();

    // The instalment dialog: shows the current row of the data source, true when the operator confirmed. The
    // program installs the sale screens' dialog; unset, every instalment is taken as generated.
    static inline std::function<bool(TDataSource* fonte)> MostrarParcela;
    // Chooses the account of a card payment among several active ones (0 refuses).
    static inline talvex::finance::EscolhaConta EscolherConta;

private:
    TDBConnection& conexao() const;
    QString usuario() const;
    void deletarSelecao(const QString& condicao, const QVariantMap& parametros);
    talvex::finance::ConsultasRecebimentos m_q;
};
