#pragma once

#include "platform/base/currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Tdm;
class TDBQuery;
class TModeloDAOPessoa;
class TRUVeBoleto;
class TRUVeBoletoFCClass;
class TRUVeTitulo;
enum class TRUVeTipoOcorrencia;

namespace talvex::finance {

// What the slips take of the issuing company: its tax id (ini keys), its address (for an account without
// one) and its two slip settings.
struct TEmpresaBoleto {
    QString CPF, TIPO_LOGRADOURO, LOGRADOURO, NUMERO, BAIRRO, CEP, CIDADE, UF, COMPLEMENTO;
    bool BOLETO_USAR_NUMERO_DOC = false;
    bool BOLETO_PROTESTAR_COM_NF = false;

    // From the open company row of the data module; empty when none is open.
    static TEmpresaBoleto DoModulo(const Tdm& dm);
};

// The data and rules of the bank-slip screen: the active accounts, the component filled from the chosen
// one, the instruction texts kept per account and the run that turns the listed instalments
// (dm.ZQRecebimentos) into titles. Messages go through the dialog facade.
class TCobrancaBancaria {
public:
    explicit TCobrancaBancaria(Tdm& dm);
    ~TCobrancaBancaria();
    TCobrancaBancaria(const TCobrancaBancaria&) = delete;
    TCobrancaBancaria& operator=(const TCobrancaBancaria&) = delete;

    static const QStringList& Cabecalhos();
    static const QList<int>& Larguras();
    static const QStringList& TiposRemessa();

    TRUVeBoleto& Boleto() { return *m_boleto; }
    TRUVeBoletoFCClass& Impressao() { return *m_impressao; }
    // Active accounts ordered by holder, with the bank's name as "NOMEBANCO".
    TDBQuery& Contas() { return *m_contas; }
    Tdm& Dados() { return m_dm; }

    TEmpresaBoleto Empresa;
    // Written to the operator columns.
    QString Usuario;

    QString Instrucoes[3];
    QStringList ListaInstrucao;
    int TipoRemessa = -1; // index in TiposRemessa(); -1 none chosen
    bool AgruparBoleto = false;
    bool RemessaHabilitada = true;
    bool IncluirHabilitado = true;
    QString DirLogo;
    // The result grid, row 1 first; each row has one text per header.
    QList<QStringList> Grade;
    // Called with (position, total) for every instalment of a run.
    std::function<void(int, int)> OnProgresso;

    // Positions the account list on the account and prepares the screen for it (folders, instructions,
    // button mode); false when the account is unknown or its record is incomplete (nothing else is done
    // with the component then).
    bool SelecionarConta(int codcc);
    int ContaAtual() const;
    bool UsaAPI() const;
    // Shows what the account record lacks; false when something does.
    bool ValidarConta();
    // Refills the component from the chosen account; false (and nothing changed) when the record is
    // incomplete.
    bool AlimentaComponenteBoleto(const QString& aCNAB, bool aZerarLista);
    // Stores the three instruction texts under the chosen account.
    void GravarInstrucoes();

    // The inclusion run: one title per instalment, or one for all of them; one transaction, rolled back
    // (and the titles dropped) when anything fails. False when the run did not happen or failed.
    bool IncluirTitulos();
    QString ValidarInclusao();
    // The refusal of the current instalment for the chosen instruction; empty when it may take it. Shown
    // at once when asked; the run shows its refusals after its commit, so that no dialog waits while the
    // account's numbering is locked.
    QString ValidarOcorrencia(bool mostrar = true);
    QString GerarNumeroDocumento(int ultimaParcela);

    // The stored occurrence text of an instalment read through the account's bank in its return layout.
    TRUVeTipoOcorrencia TipoDaOcorrencia(const QString& textoOcorrencia);

private:
    struct Parametros;
    QString campo(const char* nome) const;
    QString conta(const char* coluna) const;
    QString chaveIni(const char* prefixo) const;
    void criarTitulo(int aNumTituloLista, int ultimaParcela, const Parametros& p);
    void gravarBoletoParcela(TRUVeTitulo& titulo, bool numeroDoc);
    int ultimaParcela();

    Tdm& m_dm;
    std::unique_ptr<TRUVeBoleto> m_boleto;
    std::unique_ptr<TRUVeBoletoFCClass> m_impressao;
    std::unique_ptr<TDBQuery> m_contas;
    std::unique_ptr<TModeloDAOPessoa> m_pessoaDAO;
    qint64 m_auxNossoNum = 0;
    Currency m_somaAgrupado;
    TRUVeTitulo* m_titulo = nullptr;
    bool m_contaEscolhida = false;
    QList<int> m_aceitas; // rows of the run that passed the occurrence check
};

} // namespace talvex::finance
