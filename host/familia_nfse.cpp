/*
 * Builds the NFS-e component with its provider lookup, printout and mail, and turns one company's
 * stored settings into queued steps. Preparar stops at once for a company without a schema folder.
 * Otherwise values are read immediately and the steps write them later to the component's one
 * configuration object, so a fallback taken from it is what the previous configuration left. Order
 * matters at both ends: the cities are loaded first, and the city code comes last because it
 * selects the provider, which also depends on the layout. The mail component belongs to
 * FamiliaMail, which must outlive this family.
 */
#include "host/familia_nfse.h"

#include "components/ruve_mail.h"
#include "fiscal/nfse/print/danfse_fr.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "host/familia_mail.h"
#include "host/leitor_componente.h"
#include "platform/net/ssl.h"

#include <QCoreApplication>
#include <QDir>
#include <optional>
namespace talvex::host {

using RUVeNFSeXConversao::TFormatoDiscriminacao;
using RUVeNFSeXConversao::TTipoDANFSE;

FamiliaNFSe::FamiliaNFSe(FamiliaMail& mail) : m_mail(mail) {
    // The provider lookup is handed over as a function taking the component, so it can run after
    // construction, once the component is configured.
    RUVeNFSe1 =
        std::make_unique<TRUVeNFSeX>([](TRUVeNFSeX& c) { return TRUVeNFSeXProviderManager::GetProvider(c); });
    RUVeNFSe1->SetMAIL(mail.RUVeMail1.get());
    RUVeNFSeDANFSeFR1 = std::make_unique<TRUVeNFSeXDANFSeFR>();
    // Ties the printout to the component; the destructor ends the tie by destroying the printout
    // first.
    RUVeNFSeDANFSeFR1->SetRUVeNFSe(RUVeNFSe1.get());
}

FamiliaNFSe::~FamiliaNFSe() {
    // The printout goes first: it detaches itself from the component.
    RUVeNFSeDANFSeFR1.reset();
}

namespace {

// The certificate and the cryptography libraries.
void nfsePassoCertificado(LeitorComponente& r, const ChaveEmpresa& k, TRUVeNFSeX& nfse, Passos& passos) {
    const QString cert = QStringLiteral("Certificado"), ws = QStringLiteral("WebServiceNFSe");
    TConfiguracoesNFSe& cfg = nfse.Configuracoes();
    const QString pfx = r.texto(cert, k("Caminho_"));
    const QString senha = r.protegido(cert, k("Senha_"));
    const QString serie = r.texto(cert, k("NumSerie_"));
    // Authorities trusted for the municipality's servers besides the system's (a homologation service's own).
    const QString caServico = r.texto(ws, k("ArquivoCA_"));
    // Each fallback is the library in use, so a missing key changes nothing.
    const int sslLib = r.ordinal(cert, k("SSLLib_"), 0, 6, int(cfg.Geral().SSLLib())),
              cryptLib = r.ordinal(cert, k("CryptLib_"), 0, 4, int(cfg.Geral().SSLCryptLib())),
              httpLib = r.ordinal(cert, k("HttpLib_"), 0, 5, int(cfg.Geral().SSLHttpLib())),
              signLib = r.ordinal(cert, k("XmlSignLib_"), 0, 5, int(cfg.Geral().SSLXmlSignLib()));
    passos.push_back([&nfse, &cfg, pfx, senha, serie, caServico, sslLib, cryptLib, httpLib, signLib] {
        // Unloaded so that the next use loads the certificate described by the file, password and
        // serial number set below.
        nfse.SSL().DescarregarCertificado();
        // Written even when empty, which clears the authority file of the company configured
        // before.
        nfse.SSL().ArquivoCA = caServico;
        cfg.Certificados().SetArquivoPFX(pfx);
        cfg.Certificados().SetSenha(senha.toUtf8());
        cfg.Certificados().SetNumeroSerie(serie);
        cfg.Geral().SetSSLLib(TSSLLib(sslLib));
        cfg.Geral().SetSSLCryptLib(TSSLCryptLib(cryptLib));
        cfg.Geral().SetSSLHttpLib(TSSLHttpLib(httpLib));
        cfg.Geral().SetSSLXmlSignLib(TSSLXmlSignLib(signLib));
    });
}

// The general settings and the issuer as the municipality knows it.
void nfsePassoGeral(LeitorComponente& r, const ChaveEmpresa& k, const ContextoEmpresa& contexto,
                    TConfiguracoesNFSe& cfg, Passos& passos) {
    const QString geral = QStringLiteral("GeralNFSE"), ws = QStringLiteral("WebServiceNFSe");
    const QString c = k.cnpj;
    const bool salvarGeral = r.booleano(geral, k("Salvar_"), true);
    const bool erroSchema = r.booleano(geral, k("ExibirErroSchema_"), true);
    const bool retirarAcentos = r.booleano(geral, k("RetirarAcentos_"), true);
    const QString formatoAlerta = r.texto(
        geral, k("FormatoAlerta_"), QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    const int formaEmissao = r.ordinal(geral, k("FormaEmissao_"), 0, 9, int(cfg.Geral().FormaEmissao));
    const int formatoDiscr =
        r.ordinal(geral, k("FormatoDiscr_"), 0, 3, int(cfg.Geral().FormatoDiscriminacao));
    // The provider's own layout or the national one; read before the city, which it decides the provider of.
    const int layout = r.ordinal(geral, k("LayoutNFSe_"), 0, 3, int(cfg.Geral().LayoutNFSe));
    const QString im = contexto.Empresa.IM, razao = contexto.Empresa.RazaoSocial;
    const QString wsUser = r.texto(ws, k("UserWeb_")), wsSenha = r.protegido(ws, k("SenhaWeb_")),
                  wsFrase = r.protegido(ws, k("FraseSecWeb_"));
    passos.push_back([&cfg, salvarGeral, erroSchema, retirarAcentos, formatoAlerta, formaEmissao,
                      formatoDiscr, layout, c, im, razao, wsUser, wsSenha, wsFrase] {
        TGeralConfNFSe& g = cfg.Geral();
        g.Salvar = salvarGeral;
        g.ExibirErroSchema = erroSchema;
        g.RetirarAcentos = retirarAcentos;
        g.SetFormatoAlerta(formatoAlerta);
        g.FormaEmissao = TRUVeTipoEmissao(formaEmissao);
        g.FormatoDiscriminacao = TFormatoDiscriminacao(formatoDiscr);
        // Has to be in place before the city code is set, which is the last step Preparar queues.
        g.LayoutNFSe = RUVeNFSeXConversao::TLayoutNFSe(layout);
        g.MontarPathSchema = false;
        // CNPJ, municipal registration and company name come from the context; the web user,
        // password and phrase come from the web-service section.
        g.Emitente.CNPJ = c;
        g.Emitente.InscMun = im;
        g.Emitente.RazSocial = razao;
        g.Emitente.WSUser = wsUser;
        g.Emitente.WSSenha = wsSenha;
        g.Emitente.WSFraseSecr = wsFrase;
    });
}

// The web services and the proxy.
void nfsePassoWebServices(LeitorComponente& r, const ChaveEmpresa& k, const ContextoEmpresa& contexto,
                          TConfiguracoesNFSe& cfg, Passos& passos) {
    const QString ws = QStringLiteral("WebServiceNFSe"), proxy = QStringLiteral("Proxy");
    // Wait, attempts and interval change only when present.
    const int ambiente = r.inteiro(ws, k("Ambiente_"), 0);
    const bool visualizar = r.booleano(ws, k("Visualizar_"), false);
    const bool salvarSoap = r.booleano(ws, k("SalvarSOAP_"), false);
    const QString uf = contexto.Empresa.UF;
    const bool ajustar = r.booleano(ws, k("AjustarAut_"), false);
    // Optional values tell a missing key from a stored 0: a missing Aguardar_ leaves the wait as
    // it is, a stored 0 sets it to 0.
    const std::optional<int> aguardar = r.inteiroPresente(ws, k("Aguardar_"));
    const std::optional<int> tentativas = r.inteiroPresente(ws, k("Tentativas_"));
    const std::optional<int> intervalo = r.inteiroPresente(ws, k("Intervalo_"));
    // Unlike the three values above, the time-out falls back to 5000 and not to the value in
    // force.
    const int timeOut = r.inteiro(ws, k("TimeOut_"), 5000);
    const QString pHost = r.texto(proxy, k("Host_")), pPorta = r.texto(proxy, k("Porta_")),
                  pUser = r.texto(proxy, k("User_")), pPass = r.protegido(proxy, k("Pass_"));
    const int sslType = r.ordinal(ws, k("SSLType_"), 0, 8, int(cfg.WebServices().SSLType()));
    passos.push_back([&cfg, ambiente, visualizar, salvarSoap, uf, ajustar, aguardar, tentativas, intervalo,
                      timeOut, pHost, pPorta, pUser, pPass, sslType] {
        // A missing Ambiente_ was read as 0 and therefore means production.
        TWebServicesConf& w = cfg.WebServices();
        // Stored one lower than its code: 1 is homologation, anything else production.
        w.Ambiente = ambiente == 1 ? TRUVeTipoAmbiente::taHomologacao : TRUVeTipoAmbiente::taProducao;
        w.Visualizar = visualizar;
        w.Salvar = salvarSoap;
        // An empty state keeps the UF set earlier.
        if (!uf.isEmpty())
            w.SetUF(uf);
        w.AjustaAguardaConsultaRet = ajustar;
        // The target is unsigned, so a negative number is raised to 0 first; with 32-bit integers
        // -1 would otherwise become 4294967295. The interval below is treated alike, while the
        // attempts are passed on as read.
        if (aguardar)
            w.AguardarConsultaRet = unsigned(qMax(0, *aguardar));
        if (tentativas)
            w.SetTentativas(*tentativas);
        if (intervalo)
            w.SetIntervaloTentativas(unsigned(qMax(0, *intervalo)));
        w.SetTimeOut(timeOut);
        // Assigned even when empty, so a company without a proxy does not inherit the previous
        // one's.
        w.SetProxyHost(pHost);
        w.SetProxyPort(pPorta);
        w.SetProxyUser(pUser);
        w.SetProxyPass(pPass);
        w.SetSSLType(TSSLType(sslType));
    });
}

// The folders the documents are saved in.
void nfsePassoArquivos(LeitorComponente& r, const ChaveEmpresa& k, TConfiguracoesNFSe& cfg, Passos& passos) {
    const QString geral = QStringLiteral("GeralNFSE"), arq = QStringLiteral("ArquivosNFSE");
    const bool salvarArq = r.booleano(arq, k("Salvar_"), true);
    const bool mensal = r.booleano(arq, k("PastaMensal_"), true);
    const bool literal = r.booleano(arq, k("AddLiteral_"), true);
    const bool emissaoPath = r.booleano(arq, k("EmissaoPathNFSe_"), true);
    const bool porCnpj = r.booleano(arq, k("SepararPorCNPJ_"), false);
    // Without PathSalvar_ the folder is Logs beside the program: /opt/app gives /opt/app/Logs.
    const QString pathSalvar =
        r.texto(geral, k("PathSalvar_"),
                QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Logs")));
    // Present whenever Preparar gets this far, since it returns early without this key. It is kept
    // in the general section, not in the files section.
    const QString pathSchemas = r.texto(geral, k("PathSchemas_"));
    const QString pathNFSe = r.texto(arq, k("PathNFSe_"));
    passos.push_back(
        [&cfg, salvarArq, mensal, literal, emissaoPath, porCnpj, pathSalvar, pathSchemas, pathNFSe] {
            TArquivosConfNFSe& a = cfg.Arquivos();
            a.NomeLongoNFSe = true;
            a.Salvar = salvarArq;
            a.SetSepararPorMes(mensal);
            a.AdicionarLiteral = literal;
            a.EmissaoPathNFSe = emissaoPath;
            a.SepararPorCNPJ = porCnpj;
            a.SetPathSalvar(pathSalvar);
            a.SetPathSchemas(pathSchemas);
            a.PathNFSe = pathNFSe;
            // PathGer and PathCan take the saving folder as the component returns it, so
            // SetPathSalvar has to come before them.
            a.PathGer = a.PathSalvar();
            a.PathCan = a.PathGer;
            a.SetPathSalvar(a.PathGer);
        });
}

// The mail the documents are sent by.
void nfsePassoEmail(LeitorComponente& r, const ChaveEmpresa& k, FamiliaMail& mail, Passos& passos) {
    // Reads the same settings as FamiliaMail::PrepararSecao, except that the sender's name comes
    // from Remetente_ and not from the company name.
    const QString email = QStringLiteral("EmailNFSE");
    const QString mHost = r.texto(email, k("Host_")), mPort = r.texto(email, k("Port_")),
                  mUser = r.texto(email, k("User_")), mPass = r.protegido(email, k("Pass_")),
                  mNome = r.texto(email, k("Remetente_"));
    const bool mTls = r.booleano(email, k("TLS_"), false), mSsl = r.booleano(email, k("SSL_"), false);
    passos.push_back([&mail, mHost, mPort, mUser, mPass, mNome, mTls, mSsl] {
        // This is FamiliaMail's own component, so these values replace those another family
        // applied before.
        TRUVeMail& m = *mail.RUVeMail1;
        m.Host = mHost;
        m.Port = mPort;
        m.Username = mUser;
        m.From = mUser;
        m.Password = mPass;
        m.FromName = mNome;
        m.SetTLS = mTls;
        m.SetSSL = mSsl;
        m.UseThread = false;
        m.ReadingConfirmation = false;
    });
}

} // namespace

void FamiliaNFSe::Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) {
    const QString c = contexto.Empresa.CNPJ;
    const ChaveEmpresa k{c};
    // The early return below also leaves EmitCNPJ, EmitCRT and the shared mail component as the
    // previous configuration set them.
    const QString geral = QStringLiteral("GeralNFSE");
    // Without a schema folder the company has no NFS-e settings: nothing is read nor changed.
    if (!r.presente(geral, k("PathSchemas_")))
        return;
    auto passo = [&passos](std::function<void()> f) { passos.push_back(std::move(f)); };
    TRUVeNFSeX& nfse = *RUVeNFSe1;
    TConfiguracoesNFSe& cfg = nfse.Configuracoes();

    // Queued first so that the cities are loaded by the time the last step sets the city code.
    passo([&nfse] { nfse.LerCidades(); });

    const int crt = r.inteiro(QStringLiteral("CRT"), k("Tributacao_"), 0);
    passo([this, c, crt] {
        EmitCNPJ = c;
        // Stored from 0 while the CRT counts from 1: a missing key or 0 gives "1", and 2 gives
        // "3".
        EmitCRT = QString::number(crt + 1);
    });

    nfsePassoCertificado(r, k, nfse, passos);
    nfsePassoGeral(r, k, contexto, cfg, passos);
    nfsePassoWebServices(r, k, contexto, cfg, passos);
    nfsePassoArquivos(r, k, cfg, passos);
    if (nfse.DANFSE()) {
        const QString logo = r.texto(geral, k("LogoMarca_")), prefeitura = r.texto(geral, k("Prefeitura_")),
                      prestLogo = r.texto(geral, k("PrestLogo_"));
        const QString fastFile = r.texto(QStringLiteral("FastReportNFSE"), k("FasFile_"));
        passo([this, &nfse, &cfg, logo, prefeitura, prestLogo, fastFile] {
            // Fetched again when the step runs and used without a null test, so the component must
            // still have a printout then.
            TRUVeNFSeXDANFSeClass& d = *nfse.DANFSE();
            // The layout is fixed to the national standard, whatever the register holds.
            d.TipoDANFSE = TTipoDANFSE::tpPadraoNacional;
            d.Logo = logo;
            d.Prefeitura = prefeitura;
            // Read when the step runs, after the files step has written PathNFSe. PDFs go to the
            // folder of the documents here, not to PathSalvar as for the NF-e.
            d.SetPathPDF(cfg.Arquivos().PathNFSe);
            d.Prestador().Logo = prestLogo;
            d.MargemSuperior = d.MargemInferior = d.MargemEsquerda = d.MargemDireita = 5;
            // Set on the family's own printout, even if another one is linked to the component.
            RUVeNFSeDANFSeFR1->FastFile = fastFile;
        });
    }

    nfsePassoEmail(r, k, m_mail, passos);

    // The city selects the provider; its own signing choices stay as the provider and Assinaturas say.
    bool ok = false;
    // Surrounding spaces do no harm: " 3550308 " gives 3550308. Empty text, letters or a number
    // too large for int leave ok false, and the step then sets 0.
    const int cidade = contexto.Empresa.CodigoCidade.trimmed().toInt(&ok);
    passo([&cfg, cidade, ok] { cfg.Geral().SetCodigoMunicipio(ok ? cidade : 0); });
}

} // namespace talvex::host
