#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QTimer;
class TCustomIniFile;
class TDBConnection;
class TDBQuery;
class TDataSet;
class TUtils;

// The company data the component host copies besides the ini keys.
struct TEmpresaComponentes {
    QString CNPJ; // digits only: the suffix of the per-company keys
    QString RazaoSocial;
    QString Site;
    // The address, which a bank account without one of its own gives its slips.
    QString TipoLogradouro, Logradouro, Numero, Bairro, CEP, Cidade, UF, Complemento;
    // State and municipal registrations as typed, the software house's signature for the SAT device and the
    // city's IBGE code, which the NFS-e takes.
    QString RG, IM, AssinaturaSAT, CodigoCidade;
};
// The company data of a company row (empty when the row is closed or empty).
TEmpresaComponentes EmpresaDaLinha(const TDataSet& empresa);

// The service login the program uses before a user is known (company list, upkeep, first login connection).
// The program entry reads it from the protected setting and hands it over; nothing here holds a default
// password.
struct TLoginServico {
    QString Usuario = QStringLiteral("talvex_servico");
    QString Senha;
};

// The one data module: connections of the older screens, their shared queries, the keep-alive that reconnects
// a lost server and the internet time read at start. Headless: the Enter-moves-focus hook and the dialogs are
// the program's (platform/ui), installed at start.
class Tdm : public QObject {
    Q_OBJECT
public:
    // Opens the configuration file (the executable's path with ".ini" when none is given) and keeps it.
    explicit Tdm(const QString& arquivoIni = QString(), QObject* parent = nullptr);
    ~Tdm() override;

    static QString CaminhoIniPadrao();

    std::unique_ptr<TCustomIniFile> Ini;
    std::unique_ptr<TUtils> Utils;
    int IdEmpresa = 0;
    // Null until the internet time arrives, and when it could not be read.
    QDateTime DataHoje() const;

    TLoginServico LoginServico;

    // The three connections of the older screens and the two of the data-access frame.
    std::unique_ptr<TDBConnection> ZConnectionEMPRESA, ZConnectionAUT, ZConnectionDB;
    std::unique_ptr<TDBConnection> FDConnectionDB, FDConnectionKv;

    // Company row and user rows.
    std::unique_ptr<TDBQuery> ZQEmpresa, ZQCadUser;
    // Shared queries with fixed text.
    std::unique_ptr<TDBQuery> ZQPermissaoInterface, ZTIBPTAX, ZQCadVend, ZQConsChContPagar,
        ZQConsChContReceber, ZQParamNF, ZQAutXML, ZQManifestDest, ZQEstoqueProduto, ZQUltimaParcela;
    // Working queries whose text each user sets.
    std::unique_ptr<TDBQuery> ZQuery, ZQUpdate, ZQEstoque, ZQSuperUser, ZQPessoa, ZQFornecedor, ZQCidade,
        ZQProduto, ZQSaidas, ZQItemVenda, ZQRecebimentos, ZQPagamentos, ZQDespCaixa, ZQServicos, ZQServItem,
        ZQCFOP, ZQNCM, ZQIBPTAX, ZQRefChaveNFe, ZQImovel, ZQNSeqArqRemessa, ZQuery2, ZQEstoqueLocalidadeDAO,
        ZQBonificacao, ZQPessoaIndIntermed, ZQPaises;

    // The company's data that the component host copies besides the ini keys (empty without an open row).
    TEmpresaComponentes EmpresaAtual() const;

    // Keep-alive, every 5 s once a login succeeded.
    QTimer* TimerBD = nullptr;

    // (Re)connects the company list, upkeep and work connections for IdEmpresa and the given user; shows the
    // failure and returns false when the work connection could not be made.
    bool ConectaBD(const QString& AUsuario, const QString& ASenha);
    void TimerBDTimer();

    // Seconds a connection of the program may take before the server counts as unreachable: SECAO
    // TIMEOUT_CONEXAO, 10 when missing or not a positive number.
    int TempoLimiteConexao() const;
    // The libpq options of every connection the program makes to its servers.
    QStringList OpcoesConexao() const;
    // What the user reads when a connection fails, by cause, with what to do; the server's own text goes to
    // the log (LogFalhaConexao), never to the user.
    static QString MensagemFalhaConexao(const QString& textoServidor, const QString& host, int porta,
                                        const QString& banco, int tempoLimite);
    static void LogFalhaConexao(const QString& onde, const QString& textoServidor);

    // Connections of the data-access frame that the keep-alive refreshes after a reconnect (last first). A
    // connection registers when it is made and leaves before it is destroyed.
    static void RegistrarConexao(TDBConnection* conexao);
    // The columns of a table the connection's role may read, as a select list ("*" when it may read all,
    // each name prefixed with the alias when one is given): tables with secret columns list only the others
    // for plain users.
    static QString ColunasLegiveis(TDBConnection& conexao, const QString& tabela,
                                   const QString& apelido = QString());
    static void RemoverConexao(TDBConnection* conexao);

private:
    struct HoraInternet;
    void iniciarHoraInternet();
    void reconectarJanelas();
    void atualizarConexoesFD();
    bool proprio(const TDataSet* ds) const;
    bool conectar(const QString& usuario, const QString& senha, bool religar);
    QStringList naoSalvos() const;

    std::shared_ptr<HoraInternet> m_horaInternet;
    QString m_usuario, m_senha; // the session's login, for the transparent reconnect
    QList<const TDataSet*> m_proprios;
};

// The data module of the run (null before it is made and after it is gone).
extern Tdm* dm;
