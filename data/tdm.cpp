#include "data/tdm.h"

#include <QDebug>

#include "data/utils.h"
#include "platform/base/dialogs.h"
#include "platform/base/ini_file.h"
#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QTimer>
#include <mutex>
#include <thread>

Tdm* dm = nullptr;

namespace {

// The start's internet clock: how long the name and the answer may take together before it gives up.
constexpr int kPrazoHoraInternetMs = 3000;

QList<TDBConnection*>& conexoesRegistradas() {
    static QList<TDBConnection*> list;
    return list;
}

} // namespace

struct Tdm::HoraInternet {
    std::mutex mutex;
    QDateTime valor;
};

Tdm::Tdm(const QString& arquivoIni, QObject* parent)
    : QObject(parent), m_horaInternet(std::make_shared<HoraInternet>()) {
    Utils = std::make_unique<TUtils>();
    // Kept open for the whole run.
    Ini = std::make_unique<TIniFile>(arquivoIni.isEmpty() ? CaminhoIniPadrao() : arquivoIni);

    ZConnectionEMPRESA = std::make_unique<TDBConnection>();
    ZConnectionAUT = std::make_unique<TDBConnection>();
    ZConnectionDB = std::make_unique<TDBConnection>();
    FDConnectionDB = std::make_unique<TDBConnection>();
    FDConnectionKv = std::make_unique<TDBConnection>();
    for (TDBConnection* c : {ZConnectionEMPRESA.get(), ZConnectionAUT.get(), ZConnectionDB.get()}) {
        c->AutoCommit = false;
        c->Port = 5432;
    }
    // The screens, the work apart from them and the data-access frame take turns on the workstation's
    // sessions to the work database (one while nothing is pending); the company list is read at the login
    // and by the company register, and holds no session in between.
    ZConnectionDB->SessionMode = TSessionMode::Shared;
    ZConnectionAUT->SessionMode = TSessionMode::Shared;
    ZConnectionEMPRESA->SessionMode = TSessionMode::SharedOnDemand;

    auto query = [this](std::unique_ptr<TDBQuery>& q, TDBConnection* c, const QString& sql = QString()) {
        q = std::make_unique<TDBQuery>(c);
        q->SQL.SetText(sql);
        m_proprios.append(q.get());
    };
    TDBConnection* db = ZConnectionDB.get();
    query(ZQEmpresa, ZConnectionEMPRESA.get(),
          QStringLiteral(R"(select * from "CADEMP" where "CODEMP" = :codigo)"));
    query(
        ZQCadUser, db,
        QStringLiteral(R"(select * from public."CADUSER", public."CADPERMISSAO" where "CADUSER"."CODUSER" = )"
                       R"("CADPERMISSAO"."CODUSER" and "CADUSER"."NOME_USUARIO" = :nome)"));
    query(ZQPermissaoInterface, db, QStringLiteral(R"(select * from "PERMISSAO_INTERFACE")"));
    query(ZTIBPTAX, db, QStringLiteral(R"(select * from "IBPTAX" order by "DESCRICAO")"));
    query(ZQCadVend, db, QStringLiteral(R"(select * from "CADVEND" order by "NOME")"));
    const QString cheques = QStringLiteral(
        R"(select "%1".*, "CADCLI".*, "CADBANCO".* from "%1", "CADCLI", "CADBANCO" where "CADCLI"."CODCLI" = )"
        R"("%1"."CODCLI" and "%1"."NUMBANCO" = "CADBANCO"."CODBACEN" order by "%1"."DATACOMPENSACAO")");
    query(ZQConsChContPagar, db, cheques.arg(QStringLiteral("CHCONTPAGARCLIENTE")));
    query(ZQConsChContReceber, db, cheques.arg(QStringLiteral("CHCONTRECEBERCLIENTE")));
    query(ZQParamNF, db, QStringLiteral(R"(select * from "PARAM_NF")"));
    query(ZQAutXML, db, QStringLiteral(R"(select * from "AUT_XML")"));
    query(ZQManifestDest, db,
          QStringLiteral(R"(select * from "MANIFESTACAO_DESTINATARIO" order by "DH_EMI")"));
    query(ZQEstoqueProduto, db,
          QStringLiteral(R"(select * from "ESTOQUE_LOCALIDADE" order by "DESCRICAO_LOCALIDADE")"));
    query(ZQUltimaParcela, db,
          QStringLiteral(R"(select max("PARCELA") as ultima_parcela from public."VCTOVENDA")"));

    for (std::unique_ptr<TDBQuery>* q : {&ZQuery,        &ZQUpdate,
                                         &ZQEstoque,     &ZQPessoa,
                                         &ZQFornecedor,  &ZQCidade,
                                         &ZQProduto,     &ZQSaidas,
                                         &ZQItemVenda,   &ZQRecebimentos,
                                         &ZQPagamentos,  &ZQDespCaixa,
                                         &ZQServicos,    &ZQServItem,
                                         &ZQCFOP,        &ZQNCM,
                                         &ZQIBPTAX,      &ZQRefChaveNFe,
                                         &ZQImovel,      &ZQNSeqArqRemessa,
                                         &ZQuery2,       &ZQEstoqueLocalidadeDAO,
                                         &ZQBonificacao, &ZQPessoaIndIntermed,
                                         &ZQPaises})
        query(*q, db);
    query(ZQSuperUser, ZConnectionAUT.get());

    // The invoice number inside the 44-digit access key (9 digits from position 26).
    ZQManifestDest->AddCalculatedField(QStringLiteral("nNFe"), TFieldType::ftInteger);
    ZQManifestDest->OnCalcFields = [](TDataSet& ds) {
        const QString chave = ds.FieldByName(QStringLiteral("CH_DFE")).AsString().trimmed();
        if (chave.isEmpty())
            return;
        bool ok = false;
        const int numero = chave.mid(25, 9).toInt(&ok);
        if (ok)
            ds.FieldByName(QStringLiteral("nNFe")).SetAsInteger(numero);
    };

    TimerBD = new QTimer(this);
    TimerBD->setInterval(5000);
    connect(TimerBD, &QTimer::timeout, this, &Tdm::TimerBDTimer);

    // Before any of the three connections of the older screens connects: their client library.
    const QString local = Ini->ReadString(QStringLiteral("LIBRARY"), QStringLiteral("LOCATION"), QString());
    if (!local.isEmpty())
        for (TDBConnection* c : {ZConnectionDB.get(), ZConnectionAUT.get(), ZConnectionEMPRESA.get()})
            c->LibraryLocation = local;

    // In the background: a slow time server must not hold up the start.
    iniciarHoraInternet();

    if (!dm)
        dm = this;
}

Tdm::~Tdm() {
    TimerBD->stop();
    // End the sessions while the queries still know their connections.
    for (TDBConnection* c : {ZConnectionDB.get(), ZConnectionAUT.get(), ZConnectionEMPRESA.get()})
        if (c)
            c->Disconnect();
    Utils.reset();
    Ini.reset();
    if (dm == this)
        dm = nullptr;
}

QString Tdm::CaminhoIniPadrao() {
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return exe.absolutePath() + u'/' + exe.completeBaseName() + QStringLiteral(".ini");
}

QDateTime Tdm::DataHoje() const {
    std::lock_guard<std::mutex> lock(m_horaInternet->mutex);
    return m_horaInternet->valor;
}

void Tdm::iniciarHoraInternet() {
    const QString servidor = Ini->ReadString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"),
                                             QString::fromLatin1(kServidorNTPPadrao));
    if (servidor.trimmed().isEmpty())
        return;
    // The thread only holds the shared slot, so it may outlive the data module.
    std::shared_ptr<HoraInternet> destino = m_horaInternet;
    std::thread([destino, servidor] {
        try {
            // Bounded: a dead resolver or a silent server gives up within seconds, without a word.
            const QDateTime agora = TUtils().ObterDataHoraInternet(servidor, kPrazoHoraInternetMs);
            std::lock_guard<std::mutex> lock(destino->mutex);
            destino->valor = agora;
        } catch (...) {
            // No time source: the date stays unknown.
        }
    }).detach();
}

bool Tdm::ConectaBD(const QString& AUsuario, const QString& ASenha) {
    return conectar(AUsuario, ASenha, false);
}

QString Tdm::ColunasLegiveis(TDBConnection& conexao, const QString& tabela, const QString& apelido) {
    const QVariant r = conexao.ExecSQLScalar(
        QStringLiteral(
            "select case when bool_and(has_column_privilege(a.attrelid, a.attnum, 'SELECT')) then "
            "'*' else string_agg(case when has_column_privilege(a.attrelid, a.attnum, 'SELECT') then "
            "quote_ident(a.attname) end, ', ' order by a.attnum) end from pg_catalog.pg_attribute a "
            "where a.attrelid = to_regclass(:tabela) and a.attnum > 0 and not a.attisdropped"),
        {{QStringLiteral("tabela"), QStringLiteral("public.\"%1\"").arg(tabela)}});
    const QString lista = r.toString();
    if (lista.isEmpty() || lista == QLatin1String("*"))
        return apelido.isEmpty() ? QStringLiteral("*") : apelido + QStringLiteral(".*");
    if (apelido.isEmpty())
        return lista;
    QStringList nomes = lista.split(QStringLiteral(", "));
    for (QString& n : nomes)
        n = apelido + QLatin1Char('.') + n;
    return nomes.join(QStringLiteral(", "));
}

bool Tdm::conectar(const QString& AUsuario, const QString& ASenha, bool religar) {
    TDBConnection* alvo = nullptr;
    try {
        const QString secao = QStringLiteral("SECAO");
        const QString host = Ini->ReadString(secao, QStringLiteral("HOST"), QString());
        const int porta = Ini->ReadInteger(secao, QStringLiteral("PORT"), 5432);
        const auto preparar = [&](TDBConnection& c, const QString& servidor, const QString& banco,
                                  const QString& usuario, const QString& senha) {
            c.Disconnect();
            c.AutoCommit = false;
            c.HostName = servidor;
            c.Port = porta;
            c.Database = banco;
            c.User = usuario;
            c.Password = senha;
            c.Properties = OpcoesConexao();
            c.SessionSetup.clear();
        };
        const QString lista =
            QStringLiteral("EMPRESA") + Ini->ReadString(secao, QStringLiteral("EMPRESA"), QString());

        // The one step before the user is known: where the chosen company's work lives, read with the
        // service login, which may read only those columns of the company list.
        preparar(*ZConnectionEMPRESA, host, lista, LoginServico.Usuario, LoginServico.Senha);
        alvo = ZConnectionEMPRESA.get();
        ZConnectionEMPRESA->Connect();
        QString banco = Ini->ReadString(secao, QStringLiteral("CAMINHO"), QString());
        QString servidor = host;
        {
            TDBQuery local(ZConnectionEMPRESA.get());
            local.SQL.SetText(QStringLiteral(
                R"(select "DATABASE_NAME", "DATABASE_HOST" from "CADEMP" where "CODEMP" = :codigo)"));
            local.ParamByName(QStringLiteral("codigo")).SetAsInteger(IdEmpresa);
            local.Open();
            const QString proprio =
                local.IsEmpty() ? QString()
                                : local.FieldByName(QStringLiteral("DATABASE_NAME")).AsString().trimmed();
            if (!proprio.isEmpty()) {
                banco = proprio;
                servidor = local.FieldByName(QStringLiteral("DATABASE_HOST")).AsString().trimmed();
            }
            local.Close();
            ZConnectionEMPRESA->Rollback();
        }

        // From here on every session is the user's own: the server's rights of that role are what count.
        preparar(*ZConnectionEMPRESA, host, lista, AUsuario, ASenha);
        ZConnectionEMPRESA->Connect();
        // A user of the group "user" does not inherit its rights; the company row is read (and the company
        // register writes) under that group, as its member may: every session of the list takes it.
        const bool comoGrupo = !ZConnectionEMPRESA
                                    ->ExecSQLScalar(QStringLiteral(
                                        "select has_table_privilege('public.\"CADEMP\"', 'SELECT') or "
                                        "not pg_has_role('user', 'MEMBER')"))
                                    .toBool();
        ZConnectionEMPRESA->Commit();
        if (comoGrupo) {
            ZConnectionEMPRESA->Disconnect();
            ZConnectionEMPRESA->SessionSetup = {QStringLiteral(R"(SET ROLE "user")")};
            ZConnectionEMPRESA->Connect();
        }
        ZQEmpresa->Close();
        ZQEmpresa->SQL.SetText(QStringLiteral(R"(select * from "CADEMP" where "CODEMP" = :codigo)"));
        ZQEmpresa->ParamByName(QStringLiteral("codigo")).SetAsInteger(IdEmpresa);
        ZQEmpresa->Open();
        ZConnectionEMPRESA->Commit(); // the row stays in the query; the list's session closes

        preparar(*ZConnectionAUT, servidor, banco, AUsuario, ASenha);
        alvo = ZConnectionAUT.get();
        ZConnectionAUT->Connect();

        alvo = ZConnectionDB.get();
        if (religar) {
            // The screens' rows and unsaved edits stay; a lost unit stays lost until its owner ends it.
            ZConnectionDB->Properties = OpcoesConexao();
            ZConnectionDB->ReconnectSession();
        } else {
            preparar(*ZConnectionDB, servidor, banco, AUsuario, ASenha);
            ZConnectionDB->Connect();
        }

        if (ZConnectionDB->Connected()) {
            if (!ZConnectionDB->TransactionLost()) {
                // Plain users may not read secret columns: the shared queries list what the role may read.
                ZQParamNF->SQL.SetText(QStringLiteral(R"(select %1 from "PARAM_NF")")
                                           .arg(ColunasLegiveis(*ZConnectionDB, QStringLiteral("PARAM_NF"))));
                ZQCadUser->Close();
                ZQCadUser->ParamByName(QStringLiteral("nome")).SetAsString(AUsuario);
                ZQCadUser->Open();
            }
            m_usuario = AUsuario;
            m_senha = ASenha;
        }
        return ZConnectionDB->Connected();
    } catch (const ERUVeException& e) {
        LogFalhaConexao(QStringLiteral("login"), e.Message());
        const QString texto = alvo ? MensagemFalhaConexao(e.Message(), alvo->HostName, alvo->Port,
                                                          alvo->Database, TempoLimiteConexao())
                                   : QStringLiteral("Houve uma falha de conexão com o banco de dados!");
        ApplicationMessageBox(texto, QStringLiteral("Módulo de Dados"), MB_ICONERROR);
        return false;
    }
}

int Tdm::TempoLimiteConexao() const {
    const int s = Ini->ReadInteger(QStringLiteral("SECAO"), QStringLiteral("TIMEOUT_CONEXAO"), 10);
    return s > 0 ? s : 10;
}

QStringList Tdm::OpcoesConexao() const {
    // The sessions of one data module are one workstation's: a second module of the same run (another
    // workstation in a test) shares none of them, so per-session rows and locks stay apart.
    const QString estacao = QStringLiteral("%1-%2")
                                .arg(QCoreApplication::applicationPid())
                                .arg(reinterpret_cast<quintptr>(this), 0, 16);
    return {QStringLiteral("connect_timeout=%1").arg(TempoLimiteConexao()),
            QStringLiteral("options=--talvex.estacao=") + estacao};
}

QString Tdm::MensagemFalhaConexao(const QString& textoServidor, const QString& host, int porta,
                                  const QString& banco, int tempoLimite) {
    const QString servidor = QStringLiteral("%1:%2")
                                 .arg(host.isEmpty() ? QStringLiteral("localhost") : host)
                                 .arg(porta > 0 ? porta : 5432);
    switch (ClassifyConnectFailure(textoServidor)) {
    case TConnectFailure::Refused:
        return QStringLiteral("Senha ou usuário inválido!\nConfira o nome de usuário e a senha (maiúsculas e "
                              "minúsculas contam) e tente novamente.");
    case TConnectFailure::MissingDatabase:
        return QStringLiteral("O banco de dados \"%1\" não existe no servidor %2.\nConfira o nome em "
                              "talvex.ini (CAMINHO para o banco de trabalho, EMPRESA para a lista de "
                              "empresas) ou crie o banco a partir de db/base-schema.sql.")
            .arg(banco, servidor);
    case TConnectFailure::TimedOut:
        return QStringLiteral("O servidor %1 não respondeu em %2 segundos.\nConfira HOST e PORT em "
                              "talvex.ini e se o endereço é mesmo o do servidor PostgreSQL; tente "
                              "novamente em seguida.")
            .arg(servidor)
            .arg(tempoLimite);
    case TConnectFailure::Unreachable:
        return QStringLiteral("Não foi possível conectar ao servidor de banco de dados %1.\nVerifique se o "
                              "servidor está ligado e acessível pela rede (firewall, HOST e PORT em "
                              "talvex.ini) e tente novamente.")
            .arg(servidor);
    case TConnectFailure::Other:
        break;
    }
    return QStringLiteral("Houve uma falha de conexão com o banco de dados %1 em %2.\nTente novamente; se o "
                          "problema persistir, o registro do programa traz os detalhes para o suporte.")
        .arg(banco, servidor);
}

void Tdm::LogFalhaConexao(const QString& onde, const QString& textoServidor) {
    qWarning().noquote() << QStringLiteral("Conexão (%1):").arg(onde) << textoServidor;
}

void Tdm::TimerBDTimer() {
    TimerBD->stop();
    // Back on in every case, also when a step below raises.
    struct Religa {
        QTimer* timer;
        ~Religa() { timer->start(); }
    } religa{TimerBD};

    try {
        if (!ZConnectionDB->Ping()) {
            // What the dead session took with it, told before anything else happens on the new one.
            const bool perdida = ZConnectionDB->TransactionLost();
            const QStringList pendentes = naoSalvos();
            if (conectar(m_usuario, m_senha, true)) {
                reconectarJanelas();
                atualizarConexoesFD();
                if (perdida || !pendentes.isEmpty()) {
                    QString texto = QStringLiteral("A conexão com o banco de dados caiu e foi refeita.");
                    if (perdida) {
                        texto += QStringLiteral(
                            "\nA transação em andamento foi perdida: o servidor desfez o que ela já tinha "
                            "gravado, e o restante da operação não será gravado sozinho. Repita a operação.");
                    }
                    if (!pendentes.isEmpty())
                        texto += QStringLiteral("\nAlterações ainda não salvas continuam na tela, mas NÃO "
                                                "foram gravadas (%1): confira-as e salve de novo.")
                                     .arg(pendentes.join(QStringLiteral(", ")));
                    ApplicationMessageBox(texto, QStringLiteral("Módulo de Dados"), MB_ICONWARNING);
                }
            }
            return;
        }
        if (!ZConnectionDB->InTransaction() || ZConnectionDB->TransactionLost())
            return;
        try {
            ZConnectionDB->ExecSQL(QStringLiteral("SELECT 1"));
        } catch (const EDatabaseError& e) {
            const QString texto = e.Message();
            if (e.SqlState() == QStringLiteral("25P02") || texto.contains(QStringLiteral("25P02")) ||
                texto.toLower().contains(QStringLiteral("current transaction is aborted"))) {
                try {
                    ZConnectionDB->Rollback();
                } catch (const ERUVeException&) {
                }
                // Nothing of that transaction can be committed any more; say so instead of letting a screen
                // believe its pending rows are still there.
                ApplicationMessageBox(
                    QStringLiteral(
                        "A transação em andamento foi cancelada pelo banco de dados após um erro. "
                        "As alterações ainda não salvas foram descartadas; confira os dados e repita a "
                        "operação."),
                    QStringLiteral("Módulo de Dados"), MB_ICONWARNING);
            }
        } catch (const ERUVeException&) {
            // Any other failure of the probe is left to the next tick.
        }
    } catch (const ERUVeException& e) {
        ShowMessage(e.Message());
    }
}

bool Tdm::proprio(const TDataSet* ds) const {
    return m_proprios.contains(ds);
}

QStringList Tdm::naoSalvos() const {
    QStringList r;
    for (const TDataSet* ds : ZConnectionDB->DataSets()) {
        const TDataSetState e = ds->State();
        if (e == TDataSetState::dsEdit || e == TDataSetState::dsInsert)
            r << QStringLiteral("registro em edição");
        else if (ds->Active() && ds->UpdatesPending())
            r << QStringLiteral("alterações pendentes");
    }
    r.removeDuplicates();
    return r;
}

void Tdm::reconectarJanelas() {
    // A lost unit lets nothing run until its owner ends it; the screens keep what they show.
    if (ZConnectionDB->TransactionLost())
        return;
    // The screens' datasets on the work connection, in the order they were attached to it. One being edited,
    // or holding cached changes, keeps them: reopening would throw the user's typing away.
    const QList<TDataSet*> conjuntos = ZConnectionDB->DataSets();
    for (TDataSet* ds : conjuntos) {
        if (proprio(ds))
            continue;
        const TDataSetState e = ds->State();
        if (e == TDataSetState::dsEdit || e == TDataSetState::dsInsert ||
            (ds->Active() && ds->UpdatesPending()))
            continue;
        try {
            if (ZConnectionDB->InTransaction()) {
                try {
                    ZConnectionDB->Rollback();
                } catch (const ERUVeException&) {
                }
            }
            ds->Close();
            ds->SetConnection(nullptr);
            ds->SetConnection(ZConnectionDB.get());
            ds->Open();
        } catch (const ERUVeException&) {
            // This one stays closed; the others still get their turn.
        }
    }
}

void Tdm::atualizarConexoesFD() {
    const QList<TDBConnection*> conexoes = conexoesRegistradas();
    for (auto it = conexoes.crbegin(); it != conexoes.crend(); ++it) {
        TDBConnection* c = *it;
        if (!conexoesRegistradas().contains(c))
            continue; // gone meanwhile
        if (c == FDConnectionDB.get() || c == FDConnectionKv.get() || c == ZConnectionDB.get() ||
            c == ZConnectionAUT.get() || c == ZConnectionEMPRESA.get())
            continue;
        try {
            QList<TDataSet*> abertos;
            for (TDataSet* ds : c->DataSets())
                if (ds->Active())
                    abertos.append(ds);
            if (!c->Ping()) {
                try {
                    c->Disconnect();
                    c->Connect();
                } catch (const ERUVeException&) {
                    continue;
                }
            }
            if (!c->Connected())
                continue;
            for (TDataSet* ds : abertos) {
                try {
                    ds->Close();
                    ds->Open();
                } catch (const ERUVeException&) {
                }
            }
        } catch (const ERUVeException&) {
        }
    }
}

void Tdm::RegistrarConexao(TDBConnection* conexao) {
    if (conexao && !conexoesRegistradas().contains(conexao))
        conexoesRegistradas().append(conexao);
}

void Tdm::RemoverConexao(TDBConnection* conexao) {
    conexoesRegistradas().removeAll(conexao);
}

TEmpresaComponentes EmpresaDaLinha(const TDataSet& empresa) {
    TEmpresaComponentes e;
    if (!empresa.Active() || empresa.IsEmpty())
        return e;
    e.CNPJ = talvex::text::onlyDigits(empresa.FieldByName(QStringLiteral("CPF")).AsString());
    e.RazaoSocial = empresa.FieldByName(QStringLiteral("RAZAOSOC")).AsString();
    e.Site = empresa.FieldByName(QStringLiteral("SITE")).AsString();
    const auto texto = [&empresa](const char* coluna) {
        const TField* f = empresa.FindField(QString::fromLatin1(coluna));
        return f ? f->AsString() : QString();
    };
    e.TipoLogradouro = texto("TIPO_LOGRADOURO");
    e.Logradouro = texto("LOGRADOURO");
    e.Numero = texto("NUMERO");
    e.Bairro = texto("BAIRRO");
    e.CEP = texto("CEP");
    e.Cidade = texto("CIDADE");
    e.UF = texto("UF");
    e.Complemento = texto("COMPLEMENTO");
    e.RG = texto("RG");
    e.IM = texto("IM");
    e.AssinaturaSAT = texto("ASSINATURA_SAT");
    e.CodigoCidade = texto("CODCIDADE");
    return e;
}

TEmpresaComponentes Tdm::EmpresaAtual() const {
    return ZQEmpresa ? EmpresaDaLinha(*ZQEmpresa) : TEmpresaComponentes();
}
