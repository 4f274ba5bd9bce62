#pragma once

#include "platform/base/currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TCustomIniFile;
class TDataSet;
class TDataSource;
class TDBConnection;
class TDBQuery;
class TRUVePosPrinter;

namespace talvex::finance {

// A text on the receipt printer: the stored logo with the model of "Logo"/"Modelo", then the text with the
// model of "PosPrinter"/"Modelo", a partial cut; the printer is left inactive. A printer error is raised.
void ImprimirNaoFiscal(TRUVePosPrinter& impressora, TCustomIniFile& ini, const QString& texto);

// The shown session of a register, as its row holds it.
struct SessaoCaixa {
    int CodMov = 0;
    int NCaixa = 0;
    QDateTime DataAb, DataFe; // DataFe null while open
    QString Status;
    Currency TrocoIni, SaldoInicialCheque, SaldoCaixa;
    bool Aberta() const { return Status == QLatin1String("ABERTO"); }
};

// An entry as the operator types it: the date of the grid (its time of day is set on saving), the means
// "DINHEIRO" or "CHEQUE", "D" or "C".
struct LancamentoDigitado {
    int CodDespCaixa = 0; // 0: a new entry
    QDate Data;
    QString Descricao;
    QString TipoPagto;
    QString DC;
    Currency Valor;
};

// The three lines of the report's letterhead and the footer line of the receipt.
struct CabecalhoCaixa {
    QString Nome, Endereco, Telefone;
    QString Rodape;
};

// What the register's sessions work on: the settings file (the terminal's register number, the receipt
// printer's models), the work connection, the shared query of the session's totals by means (which the screen
// shows) and the shared query the card and digital receipts are summed into.
struct ConsultasCaixa {
    TCustomIniFile* Ini = nullptr;
    TDBConnection* ZConnectionDB = nullptr;
    TDBQuery* ZQDespCaixa = nullptr;
    TDBQuery* ZQuery = nullptr;
};

// The cash-register sessions of this terminal and their entries, on the work connection. Every action commits
// on success and rolls back on failure; failures reach the caller as EFinanceiro with the operator's message.
class MovCaixa {
public:
    MovCaixa(const ConsultasCaixa& dados, const QString& usuario, const QString& computador);
    ~MovCaixa();

    // The terminal's register number (0: none, nothing loads and every action is refused).
    int NCaixa() const { return m_nCaixa; }
    // Sets the terminal's register number in its settings file, then loads that register's sessions.
    void DefinirNCaixa(int nCaixa);
    TDBQuery& Sessoes() const { return *m_sessoes; }
    TDBQuery& Lancamentos() const { return *m_lancamentos; }
    TDataSource* FonteSessoes() const { return m_fonteSessoes.get(); }
    TDataSource* FonteLancamentos() const { return m_fonteLancamentos.get(); }
    TDBConnection& Conexao() const;

    // The sessions of the register, newest first; the shown session becomes the given one (the newest for
    // 0), then its entries and totals load.
    void Carregar(int codMov = 0);
    SessaoCaixa Sessao() const;
    // The entries of the shown session whose description holds the search text, with their running balance
    // ("saldo"), then the totals.
    void CarregarLancamentos();
    QString Busca;
    void AtualizarTotais();

    // Session values of the shown session.
    Currency VDinheiroCredito, VDinheiroDebito, VChequeCredito, VChequeDebito;
    Currency VCartaoDebito, VCartaoCredito, VDigital;
    Currency SaldoDinheiro() const;
    Currency SaldoCheque() const;
    Currency SaldoCaixaTotal() const;

    // Opens a session carrying the newest one's cash and cheque balances; "O caixa está ABERTO!!!" while the
    // register has an open one (checked in the database under a lock of the register).
    void AbrirCaixa();
    // Closes the open session of the register: the session row is locked (postings wait or are refused),
    // the totals are recomputed in that transaction and stored as "SALDOCAIXA".
    void FecharCaixa();
    // Changes the shown session's data (refused by the server to the group "user").
    void AlterarCaixa(const QDateTime& dataAb, const QDateTime& dataFe, const QString& status,
                      const QString& trocoIni, const Currency& saldoInicialCheque);

    // Saves a typed entry into the shown session (a new one gets the current time of day, a changed one
    // keeps its own); the session row is locked and must be open, and the date must lie within its period.
    // Returns the entry's key.
    int SalvarLancamento(const LancamentoDigitado& lancamento);
    // Deletes an entry of the open shown session with its audit row.
    void ExcluirLancamento(int codDespCaixa);

    // The receipt-printer report of the shown session as it goes to the printer, entries as listed.
    QString TextoRelatorioNaoFiscal(const CabecalhoCaixa& cabecalho, const QDate& hoje) const;
    // Prints it: the logo on the logo model, then the report with a partial cut.
    void ImprimirCaixaNaoFiscal(TRUVePosPrinter& impressora, const CabecalhoCaixa& cabecalho,
                                const QDate& hoje = QDate::currentDate());

private:
    void exigirCaixa() const;
    SessaoCaixa lerSessao(int codMov, bool bloquear);
    void totaisDe(const SessaoCaixa& s);
    void emTransacao(const std::function<void()>& trabalho);

    ConsultasCaixa m_q;
    QString m_usuario, m_computador;
    int m_nCaixa = 0;
    std::unique_ptr<TDBQuery> m_sessoes, m_lancamentos;
    std::unique_ptr<TDataSource> m_fonteSessoes, m_fonteLancamentos;
};

// The letterhead of the cash reports from the open company row (none: only the footer line), and the footer
// line.
CabecalhoCaixa CabecalhoRelatorioCaixa(const TDataSet* empresa);

// Two decimals with a comma and no thousands separator: "1234,50", "-0,30".
QString DuasCasas(const Currency& valor);

} // namespace talvex::finance
