#pragma once

#include "finance/movimentos.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TDBConnection;
class TRUVeCEP;

namespace talvex::finance {

// Cheques received for a receivable ("CHCONTRECEBERCLIENTE") or handed over for a payable
// ("CHCONTPAGARCLIENTE").
enum class TLadoCheque { lcRecebido, lcEmitido };

// The instalment the cheques settle.
struct ParcelaCheque {
    TOrigemMovimento Origem = TOrigemMovimento::omVenda;
    int Codigo = 0;
    int Parcela = 0;
    int CodForn = 0; // issued cheques: the instalment's supplier
    int CodCli = 0;  // received cheques: the instalment's customer
};

struct Cheque {
    int Codigo = 0; // the key; 0 until first saved
    int Tipo = -1;  // 0 "Cheque a Vista", 1 "Cheque a Prazo"; -1 not chosen
    int Opcao = -1; // issued: 0 "Cliente/Terceiro", 1 "Empresa"; -1 not chosen
    int CodCli = 0, CodCCCli = 0;
    int CodEmpresa = 0; // issued from a company account: its "CODCC"
    int NumCh = 0;      // 0: none
    Currency Valor;
    QDate DataEmissao, DataCompensacao;
    QString NumBanco, NumAg, NumCC;
    QString NomeCedente, Logradouro, Numero, Complemento, Bairro, Cidade, UF, Tel1, Cep;
    int CodCidade = 0;
    // Shown, not stored: the bank's name and the customer's name.
    QString NomeBanco, Razao;
};

// The cheques of one instalment while it is being settled. Everything is written in the caller's open
// transaction and kept or discarded with the settlement; nothing here commits. Each cheque books at most
// one bank entry, tied to it by the entry's "CODCHEQUE", so saving or deleting one cheque leaves the entries
// of the others (and the settlement's own) alone.
class Cheques {
public:
    Cheques(TDBConnection& conexao, TLadoCheque lado, const ParcelaCheque& parcela, const QString& usuario);

    // The instalment's paid value and cheque part follow every cheque saved, changed or deleted.
    std::function<void(const Currency& diferenca)> AoSomar;
    // The value a new cheque starts with.
    std::function<Currency()> ValorSugerido;

    TLadoCheque Lado() const { return m_lado; }
    const ParcelaCheque& Parcela() const { return m_parcela; }

    // A new cheque: issued today, clearing in two days, for the suggested value, of the instalment's
    // customer.
    Cheque Novo() const;
    // The instalment's cheques, by key.
    QList<Cheque> Lista() const;
    Cheque Ler(int codigo) const;

    // The checks of a save that need no answer of the operator; raises EChequeRecusado.
    void Conferir(const Cheque& cheque) const;
    // Saves a new or a changed cheque and books its bank entry in place of the one it had: a received or a
    // customer's cheque on codCC when lancar (the operator's answer to "Incluir lançamento em Conta?"), a
    // company cheque always on its account. A refusal raises EChequeRecusado with the operator's message and
    // changes nothing.
    void Salvar(Cheque& cheque, int codCC, bool lancar);
    // Deletes a saved cheque and its bank entry.
    void Excluir(int codigo);

    // The bank code was typed: the account data come from the cheque's customer's registered account of
    // that bank (issued "Cliente/Terceiro" without a bank code: the customer's first account; a company
    // cheque: the company account chosen). False when nothing was found.
    bool PreencherConta(Cheque& cheque) const;
    // The postal code was typed: street, district, city, state and city code from the lookup; false when it
    // found nothing. Lookup failures are raised.
    static bool PreencherCEP(Cheque& cheque, TRUVeCEP& busca);

    // What the lists of the dialogs offer: (code, name).
    QList<QPair<int, QString>> Clientes() const;
    QList<QPair<QString, QString>> Bancos() const; // ("CODBACEN", "NOMEBANCO")
    QList<QPair<int, QString>> ContasEmpresa() const;

    // The description and the sign of the bank entry of a cheque (the amount of an issued cheque is money
    // out).
    QString DescricaoLancamento(const Cheque& cheque) const;

private:
    QString tabela() const;
    QString chave() const;
    void excluirLancamento(int codigo);
    void lancar(const Cheque& cheque, int codCC);

    TDBConnection& m_con;
    TLadoCheque m_lado;
    ParcelaCheque m_parcela;
    QString m_usuario;
};

} // namespace talvex::finance
