#pragma once

// The sales desk's NF-e / NFC-e road, without a screen: the sales of SaidasID are checked, numbered, filled,
// signed, sent and their answers stored in VENDAS, with the stock and receivable effects of an answer in the
// same transaction. The fiscal tab of the desk (and the sale screen's NFC-e button) drive it; the
// cancellation, correction-letter, voiding and print operations use its loaders, its query and its answer
// store. Everything runs on the connection of the sale query it is given, with the NF-e component and
// printers of the component host it is given.

#include "finance/boleto_email.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCustomIniFile;
class TDBConnection;
class TDBQuery;
class TRUVeNFe;

namespace talvex::host {
class ComponentHost;
class FamiliaNFe;
struct ContextoEmpresa;
} // namespace talvex::host
class TModeloFiscalNFe;
struct ConsultasNFe;
class TModeloDAOSaida;
class TModeloDAOItemSaidas;
class TModeloDAOPessoa;
class TModeloDAOFornecedor;
class TModeloDAORecebimentos;
class TModeloDAOParamNF;
class TModeloDAOProduto;

namespace RUVeNFeConversao {
enum class TDFeModeloDF : std::uint8_t;
}

namespace talvex::sales {

// The VENDAS columns of one model: every routine of the road picks its column by the desk's model.
struct ColunasDF {
    QString numero;    // NF / N_CFE
    QString chave;     // CHAVE / CHAVE_CFE
    QString status;    // STATUS_COD_ENV / C_STAT_CFE
    QString motivo;    // STATUS_NF / X_MOTIVO_CFE
    QString data;      // DATA_NF_RECTO / DATA_CFE
    QString protocolo; // NF_PROT / NFCE_PROT
    QString pasta;     // "NFe" / "NFCe": folder and label word
};
const ColunasDF& ColunasDoModelo(RUVeNFeConversao::TDFeModeloDF modelo);

// What an answer store writes: 0 query, 1 send, 3 cancellation event, 4 correction letter.
enum class TOperacaoRetorno { opConsulta = 0, opEnvio = 1, opCancelamento = 3, opCartaCorrecao = 4 };

// Status codes the desk reads as authorised (100, 150) or cancelled (101, 155 registered as an event).
bool StatusAutorizado(const QString& status);
bool StatusCancelado(const QString& status);

// What the road works on: the sale query (its connection is the road's), the sale's items, the customer,
// supplier and intermediary rows the data access fills, the company row, the settings file, the issuer's
// tax regime, the company context its NF-e component is configured from, and the data access over them.
struct DadosEstradaNFe {
    TCustomIniFile* Ini = nullptr;
    TDBQuery* Saidas = nullptr;
    TDBQuery* ItensVenda = nullptr;
    TDBQuery* Pessoa = nullptr;
    TDBQuery* Fornecedor = nullptr;
    TDBQuery* PessoaIndIntermed = nullptr;
    TDBQuery* Empresa = nullptr;
    std::function<QString()> RegimeEmitente;
    std::function<talvex::host::ContextoEmpresa()> Contexto;
    std::unique_ptr<TModeloFiscalNFe> FiscalNFe;
    std::unique_ptr<TModeloDAOSaida> SaidaDAO;
    std::unique_ptr<TModeloDAOItemSaidas> ItemSaidasDAO;
    std::unique_ptr<TModeloDAOPessoa> PessoaDAO;
    std::unique_ptr<TModeloDAOFornecedor> FornecedorDAO;
    std::unique_ptr<TModeloDAORecebimentos> RecebimentosDAO;
    std::unique_ptr<TModeloDAOProduto> ProdutoDAO;
    std::unique_ptr<TModeloDAOParamNF> ParamNFDAO;

    DadosEstradaNFe();
    DadosEstradaNFe(DadosEstradaNFe&&) noexcept;
    ~DadosEstradaNFe();
    // The sales desk's shared queries and the data access built over them; the issuer's tax regime is the
    // one of the company the NF-e component was set up for.
    static DadosEstradaNFe Das(const ConsultasNFe& c, const talvex::host::FamiliaNFe& nfe);
};

class EstradaNFe {
public:
    EstradaNFe(DadosEstradaNFe dados, talvex::host::ComponentHost& componentes);
    ~EstradaNFe();
    EstradaNFe(const EstradaNFe&) = delete;
    EstradaNFe& operator=(const EstradaNFe&) = delete;

    QStringList& SaidasID() { return FSaidasID; }
    // The NF-e component of the host the road was given.
    TRUVeNFe& Componente();
    RUVeNFeConversao::TDFeModeloDF ModeloDF() const { return FModeloDF; }
    void SetModeloDF(RUVeNFeConversao::TDFeModeloDF modelo) { FModeloDF = modelo; }
    const ColunasDF& Colunas() const;
    // "N_ITEM" once an NF-e was chosen on the desk's list; empty lists the items in key order.
    QString ColOrdenacaoItensVenda;
    // Full path of the XML last located by CarregarXMLDocumento.
    const QString& CaminhoXML() const { return caminhoXML; }

    // Configures the component for the model and reads the e-mail subject and message of the company.
    void ConfigurarEmissaoDF();
    QString AssuntoEmail, MensagemEmail;
    QStringList DestinatariosEmail; // the recipient list of the tab (the customer's e-mail split at ";")
    int DestinatarioSelecionado = -1;

    // The issue road over SaidasID; enviar=false is "Gerar XML".
    void CriarEnviar(bool enviar = true);
    // Queries the authority by key for every sale of SaidasID and stores each answer.
    void Consultar();
    // Queries the current sale only (the road's follow-up of a rejection or of a 128 batch).
    void ConsultarSaidaAtual();

    // Positions ZQSaidas on the sale (column "CODVENDA"); false when it does not exist.
    bool CarregarSaida(const QString& codVenda);
    // The current sale's customer, intermediary, carrier, instalments, city, items and invoice parameters.
    void CarregarDadosSaida();
    // Loads the saved XML of the key into the component's list (with the event file when asked); false
    // (after the message) when it is not there.
    bool CarregarXMLDocumento(const QString& chave, const QString& ano, const QString& mes, bool comEvento);
    // The current sale's XML, under its key and emission date.
    bool CarregarXMLSaidaAtual(bool comEvento = false);
    // Stores the component's last answer of the operation for the current sale (query or send), with its
    // effects, and commits.
    void GravarRetorno(TOperacaoRetorno operacao, bool comResposta);
    // Writes the given VENDAS columns of the current sale, then applies the effects of the status change
    // (the model's status column before and after) in the same transaction, and commits. A failure rolls
    // everything back and raises. The cancellation and correction-letter stores call this.
    void GravarColunasSaida(const QVariantMap& colunas);

    // The pre-issue problems of the current sale, one line each ending in "\r"; empty when it may be issued.
    QString ValidarSaida();
    // Draw the current sale's number (kept when it has one), under a per-model lock, and commit.
    void NumerarNFe();
    void NumerarNFCe();

    // Writes the subject and message to the company's e-mail settings; raises when the settings file could
    // not be written (the caller confirms only after it returns).
    void SalvarConfiguracoesEmail();

    // Mails the current sale's XML and PDF to the address the operator confirms: through OAuth2 when the
    // company's e-mail settings hold a provider's authorisation, otherwise through the SMTP server.
    void EnviarEmailDocumento();
    // The OAuth2 mail send, installed by the program (the slip e-mail's).
    static inline std::function<std::unique_ptr<talvex::finance::IEnvioEmailOAuth>()> FabricaOAuth;

    // The rows of the documents grid: code, emission date, customer, total, number, reason, protocol.
    struct LinhaDocumento {
        QString codigo, emissao, cliente, total, numero, motivo, protocolo;
    };
    QStringList CabecalhoGrade() const;
    std::vector<LinhaDocumento> PreencherGradeDocumentos();

    // The connection the road works on (that of its sale query) and the company's CPF/CNPJ digits.
    TDBConnection& Conexao() const;
    QString CNPJEmpresa() const { return cnpjEmpresa(); }

    // Progress of the road: "Saída n de m".
    std::function<void(const QString&)> OnProgresso;
    // Told when the road ends with an authorised NFC-e (the sale screen reloads on it).
    std::function<void(int codVenda)> OnNFCeAutorizada;
    // Shows a message that closes itself after the time (the query warning); a plain box when unset.
    std::function<void(const QString& texto, int ms)> OnMensagemTemporizada;

private:
    // What the authority said about the document of the last send: its status, reason, protocol (only for an
    // authorisation or a denial) and instant; a zero status when it said nothing about it.
    struct RespostaEnvio {
        int cStat = 0;
        QString xMotivo, nProt;
        QDateTime dhRecbto;
    };
    RespostaEnvio respostaEnvio() const;
    // An instant as the company's clock reads it, for the date columns; null for none.
    QVariant relogioDaEmpresa(const QDateTime& instante) const;
    void mensagemTemporizada(const QString& texto, int ms);
    void emitirSaida(const QString& codVenda, bool enviar);
    void preencherDocumento(bool enviar);
    void comImpressoPDF(const std::function<void()>& acao);
    // Before each run of the tab: the company register's save sets the components up again from the file,
    // undoing what the road set when the tab opened (its model, every document kept on disk).
    void manterConfiguracaoDaEstrada();
    void enviarEmailOAuth(const QString& para);
    void aplicarEfeitos(const QString& anterior, const QString& novo);
    void moverEstoque(bool saidaDoDocumento, bool contabil, bool fisico);
    bool estoqueContabil() const;
    QString cnpjEmpresa() const;
    QString statusAtual() const;
    QString valorSaida(const QString& coluna) const;
    int codVendaAtual() const;

    DadosEstradaNFe dados;
    talvex::host::ComponentHost& componentes;
    talvex::host::FamiliaNFe& nfeHost;
    QStringList FSaidasID;
    RUVeNFeConversao::TDFeModeloDF FModeloDF;
    QString caminhoXML;
    bool FOAuthEmail = false;
    bool FAposRecusa = false; // the query running is the follow-up of a refused send
    std::unique_ptr<TModeloFiscalNFe> fiscalNFe;
    std::unique_ptr<TModeloDAOSaida> saidaDAO;
    std::unique_ptr<TModeloDAOItemSaidas> itemSaidasDAO;
    std::unique_ptr<TModeloDAOPessoa> pessoaDAO;
    std::unique_ptr<TModeloDAOFornecedor> fornecedorDAO;
    std::unique_ptr<TModeloDAORecebimentos> recebimentosDAO;
    std::unique_ptr<TModeloDAOParamNF> paramNFDAO;
    std::unique_ptr<TModeloDAOProduto> produtoDAO;
};

} // namespace talvex::sales
