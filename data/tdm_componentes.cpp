// The data module's fiscal and device components, and the copy of the chosen company's settings into them.
#include "data/tdm.h"

#include "components/ruve_etq.h"
#include "components/ruve_lcb.h"
#include "components/ruve_mail.h"
#include "components/ruve_pos_printer.h"
#include "components/ruve_tefd.h"
#include "data/data_exceptions.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/print/danfce_80mm.h"
#include "fiscal/nfe/print/danfce_a4.h"
#include "fiscal/nfe/print/danfce_escpos.h"
#include "fiscal/nfe/print/danfe_fr.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/db/query.h"
#include "platform/net/ssl.h"

#include <QCoreApplication>
#include <QDir>
#include <functional>
#include <optional>
#include <vector>

using RUVeNFeConversao::TDFeModeloDF;

namespace {

// Reads keys strictly: every conversion is checked while the steps are gathered, and the steps are applied
// only when all of them read, so a bad value never leaves a configuration half done.
class LeitorComponente {
public:
    explicit LeitorComponente(TCustomIniFile& ini) : m_ini(ini) {}

    QString texto(const QString& secao, const QString& chave, const QString& padrao = QString()) {
        return m_ini.ReadString(secao, chave, padrao);
    }
    bool presente(const QString& secao, const QString& chave) { return !texto(secao, chave).isEmpty(); }

    // A protected value comes back in clear; a value the installation key cannot open is an error.
    QString protegido(const QString& secao, const QString& chave) {
        const QString guardado = texto(secao, chave);
        try {
            return UnprotectSetting(guardado, TProtectBinding::Ini(secao, chave));
        } catch (const ERUVeException&) {
            falha(QStringLiteral("O valor protegido da chave %1 da seção %2 não pôde ser lido com a chave "
                                 "desta instalação. Informe-o de novo no cadastro da empresa.")
                      .arg(chave, secao));
            return QString();
        }
    }

    std::optional<int> inteiroPresente(const QString& secao, const QString& chave) {
        const QString t = texto(secao, chave).trimmed();
        if (t.isEmpty())
            return std::nullopt;
        bool ok = false;
        const int v = t.toInt(&ok);
        if (!ok) {
            falha(
                QStringLiteral("'%1' não é um valor inteiro válido (seção %2, chave %3). Corrija o valor no "
                               "cadastro da empresa.")
                    .arg(t, secao, chave));
            return std::nullopt;
        }
        return v;
    }
    int inteiro(const QString& secao, const QString& chave, int padrao) {
        return inteiroPresente(secao, chave).value_or(padrao);
    }
    // Booleans as the ini writes them: any integer other than 0 is true; a word is an error.
    bool booleano(const QString& secao, const QString& chave, bool padrao) {
        const QString t = texto(secao, chave).trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        return inteiro(secao, chave, padrao ? 1 : 0) != 0;
    }
    // The position in an enumeration of quantidade entries. A position this version does not know (the
    // register keeps such a value as it is) leaves the property as it was.
    int ordinal(const QString& secao, const QString& chave, int padrao, int quantidade, int atual) {
        const int v = inteiro(secao, chave, padrao);
        return v >= 0 && v < quantidade ? v : atual;
    }

    void falha(const QString& mensagem) {
        if (m_erro.isEmpty())
            m_erro = mensagem;
    }
    // Raises the first error found; nothing was applied yet.
    void conferir() const {
        if (!m_erro.isEmpty())
            throw EConfiguracaoComponente(m_erro);
    }

private:
    TCustomIniFile& m_ini;
    QString m_erro;
};

QString chaveEmpresa(const QString& raiz, const QString& cnpj) {
    return raiz + cnpj;
}

} // namespace

void Tdm::criarComponentes() {
    RUVeNFe = std::make_unique<TRUVeNFe>();
    RUVeNFe->SetMAIL(RUVeMail1.get());
    RUVePosPrinter1 = std::make_unique<TRUVePosPrinter>();
    RUVePosPrinter1->ConfigQRCode.Tipo = 2;
    RUVePosPrinter1->ConfigQRCode.LarguraModulo = 4;
    RUVePosPrinter1->ConfigQRCode.ErrorLevel = 0;
    RUVePosPrinter1->LinhasEntreCupons = 0;
    NFCeESCPOS = std::make_unique<TRUVeNFeDANFeESCPOS>();
    NFCeESCPOS->SetPosPrinter(RUVePosPrinter1.get());
    RUVeNFeDANFeESCPOS1 = NFCeESCPOS.get();
    NFCeFortes = std::make_unique<TRUVeNFeDANFCeFortes>();
    RUVeNFeDANFCeFortes1 = NFCeFortes.get();
    NFCeFortesA4 = std::make_unique<TRUVeNFeDANFCeFortesA4>();
    NFeFR = std::make_unique<TRUVeNFeDANFEFR>();
    RUVeNFeDANFEFR1 = NFeFR.get();
    RUVeETQ = std::make_unique<TRUVeETQ>();
    RUVeETQ->Modelo = TRUVeETQModelo::etqEpl2;
    RUVeETQ->DPI = TRUVeETQDPI::dpi600;
    RUVeETQ->SetPorta(QStringLiteral("LPT1"));
    RUVeLCB = std::make_unique<TRUVeLCB>();
    RUVeLCB->Sufixo = QStringLiteral("#13");
    RUVeLCB->Intervalo = 300;
    RUVeTEFD1 = std::make_unique<TRUVeTEFD>();
}

TEmpresaComponentes Tdm::EmpresaAtual() const {
    TEmpresaComponentes e;
    if (!ZQEmpresa || !ZQEmpresa->Active() || ZQEmpresa->IsEmpty())
        return e;
    for (QChar c : ZQEmpresa->FieldByName(QStringLiteral("CPF")).AsString())
        if (c.isDigit())
            e.CNPJ += c;
    e.RazaoSocial = ZQEmpresa->FieldByName(QStringLiteral("RAZAOSOC")).AsString();
    e.Site = ZQEmpresa->FieldByName(QStringLiteral("SITE")).AsString();
    return e;
}

void Tdm::ConfigurarComponenteNFe(TDFeModeloDF AModeloDF) {
    ConfigurarComponenteNFe(AModeloDF, EmpresaAtual());
}

void Tdm::ConfigurarComponenteNFe(TDFeModeloDF AModeloDF, const TEmpresaComponentes& AEmpresa) {
    LeitorComponente r(*Ini);
    const QString c = AEmpresa.CNPJ;
    auto k = [&c](const char* raiz) { return chaveEmpresa(QString::fromLatin1(raiz), c); };
    const QString cert = QStringLiteral("Certificado"), geral = QStringLiteral("Geral"),
                  ws = QStringLiteral("WebService"), arq = QStringLiteral("Arquivos"),
                  proxy = QStringLiteral("Proxy"), email = QStringLiteral("Email");
    const bool nfce = AModeloDF == TDFeModeloDF::moNFCe;
    std::vector<std::function<void()>> passos;
    auto passo = [&passos](std::function<void()> f) { passos.push_back(std::move(f)); };
    TRUVeNFe& nfe = *RUVeNFe;
    TConfiguracoesNFe& cfg = nfe.Configuracoes();

    // Common steps: the issuer's CNPJ and tax regime.
    const int crt = r.inteiro(QStringLiteral("CRT"), k("Tributacao_"), 0);
    passo([this, c, crt] {
        EmitCNPJ = c;
        EmitCRT = QString::number(crt + 1);
    });

    // Certificate: the next operation loads it again with these settings.
    const QString pfx = r.texto(cert, k("Caminho_"));
    const QString senha = r.protegido(cert, k("Senha_"));
    const QString serie = r.texto(cert, k("NumSerie_"));
    const int sslLib = r.ordinal(cert, k("SSLLib_"), 0, 6, int(cfg.Geral().SSLLib())),
              cryptLib = r.ordinal(cert, k("CryptLib_"), 0, 4, int(cfg.Geral().SSLCryptLib())),
              httpLib = r.ordinal(cert, k("HttpLib_"), 0, 5, int(cfg.Geral().SSLHttpLib())),
              signLib = r.ordinal(cert, k("XmlSignLib_"), 0, 5, int(cfg.Geral().SSLXmlSignLib()));
    passo([&nfe, &cfg, pfx, senha, serie, sslLib, cryptLib, httpLib, signLib] {
        cfg.Certificados().SetArquivoPFX(pfx);
        // PKCS#12 passwords are Unicode; OpenSSL takes them as UTF-8.
        cfg.Certificados().SetSenha(senha.toUtf8());
        cfg.Certificados().SetNumeroSerie(serie);
        nfe.SSL().DescarregarCertificado();
        cfg.Geral().SetSSLLib(TSSLLib(sslLib));
        cfg.Geral().SetSSLCryptLib(TSSLCryptLib(cryptLib));
        cfg.Geral().SetSSLHttpLib(TSSLHttpLib(httpLib));
        cfg.Geral().SetSSLXmlSignLib(TSSLXmlSignLib(signLib));
    });

    // General.
    const bool atualizarXml = r.booleano(geral, k("AtualizarXML_"), true);
    const bool salvarGeral = r.booleano(geral, k("Salvar_"), false);
    const bool erroSchema = r.booleano(geral, k("ExibirErroSchema_"), true);
    const bool retirarAcentos = r.booleano(geral, k("RetirarAcentos_"), true);
    const QString formatoAlerta = r.texto(
        geral, k("FormatoAlerta_"), QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    const int formaEmissao = r.ordinal(geral, k("FormaEmissao_"), 0, 9, int(cfg.Geral().FormaEmissao));
    const int modelo = nfce ? int(TDFeModeloDF::moNFCe)
                            : r.ordinal(geral, k("ModeloDF_"), 0, 2, int(cfg.Geral().ModeloDF()));
    const QString idCsc = nfce ? r.texto(geral, QStringLiteral("IdCSC")) : QString();
    const QString csc = nfce ? r.protegido(geral, QStringLiteral("CSC")) : QString();
    const int versao = r.ordinal(geral, k("VersaoDF_"), 0, 4, int(cfg.Geral().VersaoDF()));
    passo([&cfg, atualizarXml, salvarGeral, erroSchema, retirarAcentos, formatoAlerta, formaEmissao, modelo,
           nfce, idCsc, csc, versao] {
        TGeralConfNFe& g = cfg.Geral();
        g.AtualizarXMLCancelado = atualizarXml;
        g.Salvar = salvarGeral;
        g.ExibirErroSchema = erroSchema;
        g.RetirarAcentos = retirarAcentos;
        g.SetFormatoAlerta(formatoAlerta);
        g.FormaEmissao = TRUVeTipoEmissao(formaEmissao);
        g.SetModeloDF(TDFeModeloDF(modelo));
        if (nfce) {
            g.SetIdCSC(idCsc);
            g.SetCSC(csc);
        }
        g.SetVersaoDF(RUVeNFeConversao::TDFeVersaoDF(versao));
        g.VersaoQRCode = RUVeNFeConversao::TDFeVersaoQrCode::veqr200;
    });

    // Web services. Wait, attempts and interval change only when present.
    const QString uf = r.texto(ws, k("UF_"), QStringLiteral("SP"));
    const int ambiente = r.inteiro(ws, k("Ambiente_"), 0);
    const bool visualizar = r.booleano(ws, k("Visualizar_"), false);
    const bool salvarSoap = r.booleano(ws, k("SalvarSOAP_"), false);
    const bool ajustar = r.booleano(ws, k("AjustarAut_"), true);
    const std::optional<int> aguardar = r.inteiroPresente(ws, k("Aguardar_"));
    const std::optional<int> tentativas = r.inteiroPresente(ws, k("Tentativas_"));
    const std::optional<int> intervalo = r.inteiroPresente(ws, k("Intervalo_"));
    const int timeOut = r.inteiro(ws, k("TimeOut_"), 20000);
    const QString pHost = r.texto(proxy, k("Host_")), pPorta = r.texto(proxy, k("Porta_")),
                  pUser = r.texto(proxy, k("User_")), pPass = r.protegido(proxy, k("Pass_"));
    const int sslType = r.ordinal(ws, k("SSLType_"), 0, 8, int(cfg.WebServices().SSLType()));
    passo([&cfg, uf, ambiente, visualizar, salvarSoap, ajustar, aguardar, tentativas, intervalo, timeOut,
           pHost, pPorta, pUser, pPass, sslType] {
        TWebServicesConf& w = cfg.WebServices();
        w.SetUF(uf);
        // Stored one lower than its code: 1 is homologation, anything else production.
        w.Ambiente = ambiente == 1 ? TRUVeTipoAmbiente::taHomologacao : TRUVeTipoAmbiente::taProducao;
        w.Visualizar = visualizar;
        w.Salvar = salvarSoap;
        w.AjustaAguardaConsultaRet = ajustar;
        if (aguardar)
            w.AguardarConsultaRet = unsigned(qMax(0, *aguardar));
        if (tentativas)
            w.SetTentativas(*tentativas);
        if (intervalo)
            w.SetIntervaloTentativas(unsigned(qMax(0, *intervalo)));
        w.SetTimeOut(timeOut);
        w.SetProxyHost(pHost);
        w.SetProxyPort(pPorta);
        w.SetProxyUser(pUser);
        w.SetProxyPass(pPass);
        w.SetSSLType(TSSLType(sslType));
    });

    // Files and folders: the newer layout when the schema folder is set, else the older sections.
    const bool salvarArq = r.booleano(arq, k("Salvar_"), true);
    const bool mensal = r.booleano(arq, k("PastaMensal_"), true);
    const bool literal = r.booleano(arq, k("AddLiteral_"), true);
    const bool emissaoPath = r.booleano(arq, k("EmissaoPathNFe_"), true);
    const bool salvarEvento = r.booleano(arq, k("SalvarPathEvento_"), true);
    const bool porCnpj = r.booleano(arq, k("SepararPorCNPJ_"), false);
    const bool porModelo = r.booleano(arq, k("SepararPorModelo_"), false);
    QString pathSchemas, pathNFe, pathInu, pathEvento;
    if (r.presente(arq, k("PathSchemas_"))) {
        pathSchemas = r.texto(arq, k("PathSchemas_"));
        pathNFe = r.texto(arq, k("PathNFe_"));
        pathInu = r.texto(arq, k("PathInu_"));
        pathEvento = r.texto(arq, k("PathEvento_"));
    } else {
        pathNFe = r.texto(QStringLiteral("PathNFe"), k("Caminho_"));
        pathEvento = r.texto(QStringLiteral("PathCAN"), k("Caminho_"));
        pathInu = r.texto(QStringLiteral("PathINU"), k("Caminho_"));
        pathSchemas = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Schemas/NFe")) +
                      QLatin1Char('/');
    }
    const QString pathSalvar = r.texto(geral, k("PathSalvar_"));
    passo([&cfg, salvarArq, mensal, literal, emissaoPath, salvarEvento, porCnpj, porModelo, pathSchemas,
           pathNFe, pathInu, pathEvento, pathSalvar] {
        TArquivosConfNFe& a = cfg.Arquivos();
        a.Salvar = salvarArq;
        a.SetSepararPorMes(mensal);
        a.AdicionarLiteral = literal;
        a.EmissaoPathNFe = emissaoPath;
        a.SalvarEvento = salvarEvento;
        a.SepararPorCNPJ = porCnpj;
        a.SepararPorModelo = porModelo;
        a.SetPathSchemas(pathSchemas);
        a.PathNFe = pathNFe;
        a.PathInu = pathInu;
        a.PathEvento = pathEvento;
        a.SetPathSalvar(pathSalvar);
    });

    // Printer and printout, when the component has one.
    if (nfe.DANFE()) {
        TRUVeDFeDANFeReport* impressora = RUVeNFeDANFEFR1;
        bool fortes = false;
        if (nfce) {
            fortes = r.texto(QStringLiteral("Printer"), QStringLiteral("Tipo"), QStringLiteral("EscPos")) !=
                     QLatin1String("EscPos");
            impressora = fortes ? RUVeNFeDANFCeFortes1 : RUVeNFeDANFeESCPOS1;
        }
        const bool preview = r.booleano(QStringLiteral("Fortes"), QStringLiteral("Preview"), true);
        const bool imprimirCfe = r.booleano(QStringLiteral("SAT"), QStringLiteral("ImprimirEmissao"), true);
        const QString danfe = QStringLiteral("DANFE");
        const std::optional<int> tipoDanfe = r.inteiroPresente(danfe, k("Tipo_"));
        const bool doGeral = !tipoDanfe || *tipoDanfe == -1;
        const int tipo = doGeral ? r.inteiro(geral, k("DANFE_"), 0) : *tipoDanfe;
        const QString logo = doGeral ? r.texto(geral, k("LogoMarca_")) : r.texto(danfe, k("LogoMarca_"));
        TRUVeTipoImpressao tipoImpressao = TRUVeTipoImpressao::tiRetrato;
        try {
            tipoImpressao = StrToTipoImpressao(QString::number(tipo + 1));
        } catch (const ERUVeException& e) {
            r.falha(e.Message());
        }
        const QString site = AEmpresa.Site;
        passo([this, &nfe, &cfg, impressora, nfce, fortes, preview, imprimirCfe, tipoImpressao, logo, site] {
            if (impressora)
                nfe.SetDANFE(impressora);
            TRUVeDFeDANFeReport* d = nfe.DANFE();
            if (nfce) {
                if (fortes && d == RUVeNFeDANFCeFortes1)
                    d->MostraPreview = preview;
                ImprimirAoEmitirCFE = imprimirCfe;
            }
            d->SetTipoDANFE(tipoImpressao);
            d->Logo = logo;
            d->SetPathPDF(cfg.Arquivos().PathSalvar());
            d->MargemDireita = 7;
            d->MargemEsquerda = 7;
            d->MargemSuperior = 5;
            d->MargemInferior = 5;
            if (d == RUVeNFeDANFEFR1)
                d->Site = site;
        });
    }

    // Mail.
    const QString mHost = r.texto(email, k("Host_")), mPort = r.texto(email, k("Port_")),
                  mUser = r.texto(email, k("User_")), mPass = r.protegido(email, k("Pass_"));
    const bool mSsl = r.booleano(email, k("SSL_"), false), mTls = r.booleano(email, k("TLS_"), false);
    const QString razao = AEmpresa.RazaoSocial;
    passo([this, mHost, mPort, mUser, mPass, mSsl, mTls, razao] {
        TRUVeMail& m = *RUVeMail1;
        m.Host = mHost;
        m.Port = mPort;
        m.Username = mUser;
        m.Password = mPass;
        m.From = mUser;
        m.SetSSL = mSsl;
        m.SetTLS = mTls;
        m.ReadingConfirmation = false;
        m.UseThread = false;
        m.FromName = razao;
    });

    r.conferir();
    for (const auto& p : passos)
        p();
}

void Tdm::ConfigurarComponentePosPrinter() {
    LeitorComponente r(*Ini);
    const QString s = QStringLiteral("PosPrinter");
    const QString porta = r.texto(s, QStringLiteral("Porta")).trimmed();
    if (porta.isEmpty())
        return;
    TRUVePosPrinter& p = *RUVePosPrinter1;
    auto inteiro = [&](const QString& secao, const char* chave, int atual) {
        return r.inteiro(secao, QString::fromLatin1(chave), atual);
    };
    // The register's page writes EspacoLinhas and LinhasEntreCupons; older files have the other names.
    auto umaDas = [&](const char* nova, const char* antiga, int atual) {
        return r.presente(s, QString::fromLatin1(nova)) ? inteiro(s, nova, atual) : inteiro(s, antiga, atual);
    };
    const int modelo = r.ordinal(s, QStringLiteral("Modelo"), int(p.Modelo()), 14, int(p.Modelo()));
    const int colunas = inteiro(s, "Colunas", p.ColunasFonteNormal);
    const int espaco = umaDas("EspacoLinhas", "EspacoEntreLinhas", p.EspacoEntreLinhas);
    const int linhasBuffer = inteiro(s, "LinhasBuffer", p.LinhasBuffer);
    const int linhasPular = umaDas("LinhasEntreCupons", "LinhasPular", p.LinhasEntreCupons);
    const bool cortar = r.booleano(s, QStringLiteral("CortarPapel"), p.CortaPapel);
    const bool controle = r.booleano(s, QStringLiteral("ControlePorta"), true);
    const bool traduzir = r.booleano(s, QStringLiteral("TraduzirTags"), p.TraduzirTags);
    const bool ignorar = r.booleano(s, QStringLiteral("IgnorarTags"), p.IgnorarTags);
    const QString arqLog = r.texto(s, QStringLiteral("ArqLog"), p.ArqLog);
    const int pagina =
        r.ordinal(s, QStringLiteral("PaginaDeCodigo"), int(p.PaginaDeCodigo), 7, int(p.PaginaDeCodigo));
    const QString params = r.texto(s, QStringLiteral("ParamsString")).trimmed();
    const QString barras = QStringLiteral("Barras"), qr = QStringLiteral("QRCode"),
                  logo = QStringLiteral("Logo");
    TRUVeConfigBarras cb = p.ConfigBarras;
    cb.LarguraLinha = inteiro(barras, "Largura", cb.LarguraLinha);
    cb.Altura = inteiro(barras, "Altura", cb.Altura);
    cb.MostrarCodigo = r.booleano(barras, QStringLiteral("HRI"), cb.MostrarCodigo);
    TRUVeConfigQRCode cq = p.ConfigQRCode;
    cq.Tipo = inteiro(qr, "Tipo", cq.Tipo);
    cq.LarguraModulo = inteiro(qr, "LarguraModulo", cq.LarguraModulo);
    cq.ErrorLevel = inteiro(qr, "ErrorLevel", cq.ErrorLevel);
    TRUVeConfigLogo cl = p.ConfigLogo;
    cl.KeyCode1 = inteiro(logo, "KC1", cl.KeyCode1);
    cl.KeyCode2 = inteiro(logo, "KC2", cl.KeyCode2);
    cl.FatorX = inteiro(logo, "FatorX", cl.FatorX);
    cl.FatorY = inteiro(logo, "FatorY", cl.FatorY);
    // The serial settings of the register's page: a bad text is reported before anything changes.
    if (!params.isEmpty()) {
        TRUVeDevice prova;
        try {
            prova.SetParamsString(params);
        } catch (const ERUVeException& e) {
            r.falha(QStringLiteral("%1 (seção %2, chave ParamsString)").arg(e.Message(), s));
        }
    }
    r.conferir();

    p.Desativar();
    p.SetModelo(TRUVePosPrinterModelo(modelo));
    p.SetPorta(porta);
    p.ControlePorta = controle;
    p.ColunasFonteNormal = colunas;
    p.EspacoEntreLinhas = espaco;
    p.LinhasBuffer = linhasBuffer;
    p.LinhasEntreCupons = linhasPular;
    p.CortaPapel = cortar;
    p.TraduzirTags = traduzir;
    p.IgnorarTags = ignorar;
    p.ArqLog = arqLog;
    p.PaginaDeCodigo = TRUVePosPaginaCodigo(pagina);
    p.ConfigBarras = cb;
    p.ConfigQRCode = cq;
    p.ConfigLogo = cl;
    if (!params.isEmpty())
        p.Device.SetParamsString(params);
}

void Tdm::ConfigurarComponenteETQ() {
    LeitorComponente r(*Ini);
    const QString s = QStringLiteral("ETQ");
    const QString porta = r.texto(s, QStringLiteral("PORTA")).trimmed();
    if (porta.isEmpty())
        return;
    const int temperatura = r.inteiro(s, QStringLiteral("TEMPERATURA"), 15);
    const int velocidade = r.inteiro(s, QStringLiteral("VELOCIDADE"), 6);
    r.conferir();
    RUVeETQ->SetPorta(porta);
    RUVeETQ->Temperatura = temperatura;
    RUVeETQ->Velocidade = velocidade;
}

void Tdm::ConfigurarComponenteLCB() {
    LeitorComponente r(*Ini);
    const QString s = QStringLiteral("LCB");
    const QString porta = r.texto(s, QStringLiteral("PORTA")).trimmed();
    if (porta.isEmpty())
        return;
    const bool excluir = r.booleano(s, QStringLiteral("EXCLUIR_SUFIXO"), true);
    const QString sufixo = r.texto(s, QStringLiteral("SUFIXO")).trimmed();
    r.conferir();
    TRUVeLCB& l = *RUVeLCB;
    l.Desativar();
    l.Device.Porta = porta;
    l.ExcluirSufixo = excluir;
    if (!sufixo.isEmpty())
        l.Sufixo = sufixo;
    l.Ativar();
}
