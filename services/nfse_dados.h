#pragma once

// The documents of the NFS-e screen and everything it does with them, headless: loading the selected
// service orders or instalments as issue data (numbering each on a connection of its own), filling one RPS
// per document into the component's note list, the operations of the screen's buttons through the
// component, the saved files of a document, storing each answer on its own source record and the report of
// the component's emission answer. Questions and messages go through the dialog facade.

#include "services/modelo_fiscal_nfse.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QTemporaryDir;
class TCustomIniFile;
class TDBConnection;
class TDBQuery;
class TRUVeNFSeX;
class iControleFiscalUtils;

namespace talvex::nfse {
class TNotaFiscal;
class TNFSeWebserviceResponse;
} // namespace talvex::nfse
namespace talvex::registers {
struct ConsultasPessoa;
}

namespace talvex::services {
struct ConsultasServicos;

// What the documents take of the run beside the component: the work connection, the settings file, the
// company's key and row, the shared queries the data access fills (named as the data module names them),
// and the payables' look-up, which positions ZQPagamentos on the payable of a key.
struct FonteNFSe {
    TDBConnection* ZConnectionDB = nullptr;
    TCustomIniFile* Ini = nullptr;
    int IdEmpresa = 0;
    TDBQuery *ZQEmpresa = nullptr, *ZQServicos = nullptr, *ZQRecebimentos = nullptr, *ZQPagamentos = nullptr,
             *ZQPessoa = nullptr, *ZQPessoaIndIntermed = nullptr, *ZQProduto = nullptr, *ZQImovel = nullptr,
             *ZQIBPTAX = nullptr, *ZQEstoque = nullptr, *ZQEstoqueLocalidadeDAO = nullptr,
             *ZQUpdate = nullptr, *ZQuery = nullptr;
    std::function<void(int id)> ConsultarPagamento;
};

// What the documents need of the run beside the queries and the component.
struct AmbienteNFSe {
    QString CRT;             // the company's tax regime code, "1" to "4"
    QString Edicao;          // the application title ("Felgra" is the real-estate edition)
    QString VersaoAplicacao; // the main window's version text
    QString SiteIBPT = QStringLiteral("https://deolhonoimposto.ibpt.org.br");
};

// The e-mail texts kept per company in section "EmailNFSE".
struct TextosEmailNFSe {
    QString Assunto, Remetente, Mensagem;
};

class NFSeDados {
public:
    NFSeDados(FonteNFSe fonte, TRUVeNFSeX& nfse, AmbienteNFSe ambiente);
    ~NFSeDados();
    NFSeDados(const NFSeDados&) = delete;
    NFSeDados& operator=(const NFSeDados&) = delete;

    TRUVeNFSeX& Componente() { return m_nfse; }
    // The connection the numbers are drawn and the answers stored on, which commits nothing else.
    TDBConnection& ConexaoNFSe();

    // The keys of the first call stay the screen's: later calls (after a store) reload those. A key whose
    // record is missing, a non-numeric key, and an instalment whose service activity cannot be told raise
    // ERUVeException naming it; what was loaded before stays.
    void CarregarListaNFSe(const QStringList& aListaID, TOrigemNFSe aOrigemNFSe);
    const std::vector<iModeloFiscalNFSePtr>& ListaNFSe() const { return m_lista; }
    const QStringList& ListaID() const { return m_listaID; }
    iModeloFiscalNFSePtr NFSe() const { return m_atual; }
    void SetNFSe(iModeloFiscalNFSePtr a) { m_atual = std::move(a); }
    // Amounts (decimal text in the Brazilian form) replacing a payable instalment's value, by its key.
    QMap<QString, QString> ValoresADM;

    // The company's lowest RPS number (0: none) and whether an order's instalments go into its description.
    int NumeroMinimoRPS() const;
    bool IncluirParcelasNFSe() const;

    TextosEmailNFSe LerTextosEmail() const;
    void SalvarTextosEmail(const TextosEmailNFSe& textos);
    // The e-mail origin of the screen's mails (an ini section).
    static QString OrigemEmail();
    // Any mail provider's OAuth2 authorisation kept for the origin, read protected; with one the mails go
    // through the OAuth2 send of that provider.
    QString TokenEmail() const;
    // The addresses of the current document's taker, split at ";".
    QStringList EmailsDoTomador();

    // Adds one note to the component's list and fills its invoice from the document, under its RPS number.
    void PreencherRPS(const iModeloFiscalNFSe& rps);
    // Decimal half up whatever the locale: 12.345 gives 12.35, -12.345 gives -12.35.
    static double RoundTo5(double valor, int casas);

    enum class TipoArquivo { NFSe, RPS };
    // The current document's PDF, or its XML (under "NFSe" first when that file exists).
    QString ObterNomeArquivo(TipoArquivo tipo, bool pdf);

    // The buttons. Errors of the send, the query and the print are shown as "Erro: " + text; those of the
    // e-mail and the substitution propagate.
    void CriarEnviarRPS();
    void ConsultarNFSePorRPS();
    void ImprimirDANFSe();
    // selecionado: the address chosen in the screen's list (offered when one document is loaded).
    void EnviarEmail(const TextosEmailNFSe& textos, const QString& selecionado);
    void SubstituirNFSe();

    // The operation report and the XML files it shows; the screen follows them.
    QStringList Log;
    QString ArquivoXmlEnvio, ArquivoXmlRetorno;
    std::function<void()> OnLog;
    std::function<void()> OnXml;
    // While an operation runs; the screen turns its buttons off.
    std::function<void(bool ocupado)> AoMudarOcupado;
    // Waits between the report's steps (milliseconds); a test gives its own.
    std::function<void(int)> Aguardar;

private:
    // Loading.
    // One source record (service order, receivable or payable instalment) as the document is made of it.
    struct RegistroNFSe {
        QString ctr, lote, atividade, outras, discriminacao;
        bool enviado = false, municipioTomador = false;
        double valor = 0;
        int pessoa = 0, nfse = 0, codServ = 0;
        QDate emissao;
    };
    // ERUVeException when the record is not there.
    RegistroNFSe lerRegistro(int id, TOrigemNFSe origem);
    iModeloFiscalNFSePtr carregar(const QString& chave, TOrigemNFSe origem);
    QString atividadeDaParcela(int idVctoVenda, int codServ);
    // Filling.
    QString textoIBPT(const QString& atividade, double valor);
    double baseRetencao(int codServ, bool& retem);
    void preencherPartes(talvex::nfse::TNotaFiscal& nota);
    struct AtividadeRPS {
        double aliquota = 0, aliqInss = 0;
        QString codigo, nbs;
    };
    // The service activity's rates, code and NBS; ERUVeException when it is not registered.
    AtividadeRPS atividadeRPS(const QString& atividade);
    void valoresRPS(talvex::nfse::TNotaFiscal& nota, const iModeloFiscalNFSe& doc,
                    const AtividadeRPS& atividade);
    void discriminacaoRPS(talvex::nfse::TNotaFiscal& nota, const iModeloFiscalNFSe& doc);
    // Operations.
    void operacao(const std::function<void()>& f);
    QString serie() const;
    bool nacional() const;
    bool carregarArquivo(TipoArquivo tipo, bool perguntar);
    enum class Gravacao { Operacao, Email };
    // The document's own note: the one of its RPS number and series; null (named in the log) when none.
    talvex::nfse::TNotaFiscal* notaDoDocumento(const iModeloFiscalNFSe& doc);
    // False, with the refusal naming both (kept for the message and the log), when the answer's note names
    // another provider than the company.
    bool prestadorDaEmpresa(talvex::nfse::TNotaFiscal& nota, QStringList& recusas, int rps);
    void gravarRetorno(Gravacao tipo, talvex::nfse::TNotaFiscal& nota, const QString& lote);
    void recarregar();
    void exibirRetorno();
    // The message of a send that stopped or was refused: each error with its code and correction.
    static QString motivoDaFalha(talvex::nfse::TNFSeWebserviceResponse& r);
    void exibirXml(const QString& xml, bool envio, int espera);
    void linha(const QString& texto) { Log << texto; }
    void mostrarLog();
    QString cnpj() const;
    QString pastaNFSe() const;
    // The service orders' shared queries, with the screen's own items query.
    ConsultasServicos consultasServicos() const;
    // The people's data access over the shared queries.
    talvex::registers::ConsultasPessoa pessoas() const;

    FonteNFSe m_fonte;
    TRUVeNFSeX& m_nfse;
    AmbienteNFSe m_amb;
    std::unique_ptr<TDBConnection> m_conexao;
    iControleFiscalNFSePtr m_controle;
    std::shared_ptr<iControleFiscalUtils> m_utils;
    std::unique_ptr<TDBQuery> m_atividades, m_consulta, m_servItens;
    std::unique_ptr<QTemporaryDir> m_temp;
    QStringList m_listaID;
    TOrigemNFSe m_origem = TOrigemNFSe::orServicos;
    std::vector<iModeloFiscalNFSePtr> m_lista;
    iModeloFiscalNFSePtr m_atual;
    QStringList m_avisos; // documents of the last store without a note
};

} // namespace talvex::services
