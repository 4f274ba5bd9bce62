#pragma once

#include "finance/movimentos.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class TCustomIniFile;
class TDBConnection;
class TDBQuery;

namespace talvex::finance {

struct ParcelaCheque;

// Paying the selected open payables ("VCTOCOMPRA" rows with "NP" 0) in full or in part. Everything happens
// in one transaction of the given connection, opened by Abrir: the cheques typed meanwhile join it, the
// payment commits it, leaving rolls it back. The confirmation locks the instalments and re-reads them under
// a savepoint, so a failure leaves the transaction as it was and what was typed stays.
class QuitacaoPagar {
public:
    // parcelas: the "ID_VCTOCOMPRA" of the selected rows in list order; the first is the one being edited.
    QuitacaoPagar(TDBConnection& conexao, TCustomIniFile& ini, const QString& usuario, QList<int> parcelas);
    ~QuitacaoPagar();

    // Ends whatever the connection held, opens the payment's transaction, reads the instalments and sums
    // what they owe. The first row's paid value starts at its own due value.
    void Abrir();
    int Quantidade() const;

    // "Total a Pagar": the sum of "VALOR" + "MULTA" - "DESC_VALOR" of the rows, in cents at each step.
    Currency total_pagar;
    int nCaixa = 0;
    int codCaixa = 0;

    // The first row as the operator edits it.
    struct Parcela {
        TOrigemMovimento Origem = TOrigemMovimento::omCompra;
        int Codigo = 0;
        int Parcela = 0;
        int CodForn = 0;
        QString RazaoFornecedor;
        Currency Valor, Multa, DescValor, ValorPago, VlDinheiro, VlCheque, VlCartaoDebito, VlCartaoCredito;
        QDateTime Vcto;
        QDate DataPagto; // null: the payment takes the current date
        QString Obs;
    };
    Parcela& Atual() { return m_atual; }
    const Parcela& Atual() const { return m_atual; }

    // A discount or a fine changed on the first row: its paid value follows (value - discount + fine).
    void AlterarDesconto(const Currency& desconto);
    void AlterarMulta(const Currency& multa);
    // The paid value as typed; false when empty.
    bool AlterarValorPago(const QString& texto);
    // A cheque saved, edited or deleted for the first row: its paid value and its cheque part follow.
    void SomarCheque(const Currency& diferenca);

    int Meio = -1;
    QString TextoMeio() const;
    // Chooses a means (positions of MeiosRecebimento). A cash means needs the open session of this
    // terminal's register: false, with the choice cleared, when there is none. "CHEQUE" and "INTEGRADO"
    // start the paid value at 0, their parts add up to it.
    bool EscolherMeio(int meio);
    bool PrecisaConta() const;

    // The active accounts with their bank's name ("CODCC", "TITULAR", "nomeBanco").
    TDBQuery& Contas() const { return *m_contas; }
    void AbrirContas();

    // What the confirmation takes from the dialog.
    int CodCC = 0;
    bool LancamentoUnico = false;
    QTime Hora; // null: the time of day at confirmation

    // Writes the payment under a savepoint, without committing. A failure rolls back to the savepoint and
    // is raised; EParcelaAlterada when an instalment is no longer open with the values read.
    void Gravar();
    // Gravar and commit. EParcelaAlterada rolls the whole transaction back before it is raised.
    void Efetuar();
    // Leaves without paying: everything of the transaction, cheques included, is rolled back.
    void Desistir();
    // The instalment the cheques typed during the settlement belong to: the first selected.
    ParcelaCheque ParcelaDosCheques() const;

private:
    struct Linha;
    void gravarParcela(const Linha& l, int i, const Currency& pago);
    void lancarCaixa(const Linha& l, int i, const Currency& pago);
    void lancarConta(const Linha& l, int i, const Currency& valor, const QString& tipo, bool unico);
    void criarRestante(const Linha& l, const Currency& valor);
    QDateTime momento(int i) const;

    TDBConnection& m_con;
    TCustomIniFile& m_ini;
    QString m_usuario;
    QList<int> m_ids;
    std::vector<Linha> m_linhas;
    Parcela m_atual;
    QDateTime m_dataPagto;
    std::unique_ptr<TDBQuery> m_contas;
};

} // namespace talvex::finance
