#pragma once

#include "finance/movimentos.h"
#include "platform/base/currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class TCustomIniFile;
class TDBConnection;
class TDBQuery;

namespace talvex::finance {

struct ParcelaCheque;

class TRecebimentos;

// An instalment chosen on the receivables list, with the amounts the list showed for it.
struct ParcelaSelecionada {
    int Id = 0;
    Currency Valor;
    Currency ValorComJuros;
};
// The given list rows (bookmarks), in list order.
QList<ParcelaSelecionada> ParcelasDaLista(TRecebimentos& tela, const QList<int>& selecao);

// The means of the settling dialog by position: "DINHEIRO", "CHEQUE", "CARTAO DEBITO", "CARTAO CREDITO",
// "INTEGRADO", "BOLETO", "DEPÓSITO", "BANCO". Cash means (0, 1, 4) post into the open cash session, the
// others onto a bank account.
QStringList MeiosRecebimento();
// The means at that position; empty for none.
QString NomeDoMeio(int meio);
inline constexpr int kMeioIntegrado = 4;
bool MeioDeCaixa(int meio);
bool MeioDeConta(int meio);

// An amount as typed: only digits and the comma count ("R$ 1.234,56" is 1234.56, a minus sign is dropped).
// Empty when nothing is left.
std::optional<Currency> ValorDigitado(const QString& texto);
// Two decimals, ties to even.
Currency Centavos(const Currency& valor);

// What one settled instalment receives.
struct RateioParcela {
    int Linha = 0; // position in the selection
    Currency Pago;
    std::optional<Currency> Desconto, Acrescimo; // unset: the row keeps its own
    bool Parcial = false;                        // left short: flagged and followed by the remainder
    Currency Restante;
};

// Settling the selected open receivables in full or in part. Everything happens in one transaction of the
// given connection, opened by Abrir: the settlement commits it, leaving rolls it back. The confirmation
// locks the instalments and works under a savepoint, so a failure leaves the transaction as it was.
class QuitacaoReceber {
public:
    QuitacaoReceber(TDBConnection& conexao, TCustomIniFile& ini, const QString& usuario,
                    QList<ParcelaSelecionada> parcelas);
    ~QuitacaoReceber();

    Currency soma_total_parcelas, soma_total_receber, soma_total_multa;
    Currency total_desconto, total_acrescimo, total_recebido, valor_receber_parcial;
    QDateTime dataPagto;
    int nCaixa = 0;
    int codCaixa = 0;
    // The split of an integrated receipt.
    Currency TotalDinheiro, TotalCheque, TotalCartaoDebito, TotalCartaoCredito;

    // Ends whatever the connection held, opens the settlement's transaction, reads the instalments, sums
    // them and joins their observations.
    void Abrir();
    int Quantidade() const;
    // The observations of the selection one after the other, at most 100 characters (the column's size).
    QString Observacoes() const { return m_observacoes; }

    int Meio = -1;
    QString TextoMeio() const;
    // Chooses a means; a cash means needs the open session of this terminal's register (false, with the
    // choice cleared, when there is none). Except for "CHEQUE" and "INTEGRADO" the received amount becomes
    // the amount to receive.
    bool EscolherMeio(int meio);

    // The active accounts with their bank's name ("CODCC", "TITULAR", "nomeBanco").
    TDBQuery& Contas() const { return *m_contas; }
    void AbrirContas();

    // The discount and the surcharge as typed: the received amount follows them. Empty when accepted,
    // otherwise the operator's message.
    QString AlterarDescontoAcrescimo(const QString& desconto, const QString& acrescimo);
    // The received amount as typed; empty when accepted, otherwise the message (the amounts may have been
    // reset to their defaults).
    QString AlterarRecebido(const QString& texto);
    void RestaurarValores();

    // What the confirmation takes from the dialog.
    QDate DataRecebimento;
    QTime Hora; // null: the time of day at confirmation
    QString Obs;
    int CodCC = 0;
    bool LancamentoUnico = false;

    // Whether the confirmation needs an account.
    bool PrecisaConta() const;
    // How the money is shared among the selected rows.
    QList<RateioParcela> Ratear() const;

    // Writes the settlement under a savepoint, without committing. A failure rolls back to the savepoint
    // and is raised; EParcelaAlterada when an instalment is no longer open with the values read.
    void Gravar();
    // Gravar and commit. EParcelaAlterada rolls the whole transaction back before it is raised.
    void Efetuar();
    // Leaves without settling: everything of the transaction is rolled back.
    void Desistir();
    // The instalment the cheques typed during the settlement belong to: the first selected.
    ParcelaCheque ParcelaDosCheques() const;

private:
    struct Linha;
    void bloquearEConferir();
    void gravarParcela(const Linha& l, const RateioParcela& r, int codCobrador);
    void lancarCaixa(const Linha& l, int i, const Currency& valor, const QString& tipo, bool integrado);
    void lancarConta(const Linha& l, int i, const Currency& valor, const QString& tipo, bool unico);
    void criarRestante(const Linha& l, const Currency& valor);
    QDateTime momento(int i) const;

    TDBConnection& m_con;
    TCustomIniFile& m_ini;
    QString m_usuario;
    QList<ParcelaSelecionada> m_selecao;
    std::vector<Linha> m_parcelas;
    QString m_observacoes;
    std::unique_ptr<TDBQuery> m_contas;
};

} // namespace talvex::finance
