#include "host/familia_mdfe.h"

#include "components/ruve_mail.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_damdfe.h"
#include "fiscal/mdfe/print/damdfe_fr.h"
#include "host/familia_mail.h"
#include "host/leitor_componente.h"
#include "platform/base/eruve_exception.h"
#include "platform/net/ssl.h"

namespace talvex::host {

FamiliaMDFe::FamiliaMDFe(FamiliaMail& mail) : m_mail(mail) {
    RUVeMDFe = std::make_unique<TRUVeMDFe>();
    RUVeMDFe->SetMAIL(mail.RUVeMail1.get());
    MDFeFR = std::make_unique<TRUVeMDFeDAMDFEFR>();
    RUVeMDFeDAMDFEFR = MDFeFR.get();
}

FamiliaMDFe::~FamiliaMDFe() {
    if (RUVeMDFe)
        RUVeMDFe->SetDAMDFE(nullptr);
}

void FamiliaMDFe::Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) {
    const QString c = contexto.Empresa.CNPJ;
    auto k = [&c](const char* raiz) { return QString::fromLatin1(raiz) + c; };
    const QString cert = QStringLiteral("Certificado"), geral = QStringLiteral("GeralMDFE"),
                  ws = QStringLiteral("WebServiceMDFE"), arq = QStringLiteral("ArquivosMDFE"),
                  proxy = QStringLiteral("Proxy");
    auto passo = [&passos](std::function<void()> f) { passos.push_back(std::move(f)); };
    TRUVeMDFe& mdfe = *RUVeMDFe;
    TConfiguracoesMDFe& cfg = mdfe.Configuracoes();

    const int crt = r.inteiro(QStringLiteral("CRTMDFE"), k("Tributacao_"), 0);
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
    passo([&mdfe, &cfg, pfx, senha, serie, sslLib, cryptLib, httpLib, signLib] {
        cfg.Certificados().SetArquivoPFX(pfx);
        // PKCS#12 passwords are Unicode; OpenSSL takes them as UTF-8.
        cfg.Certificados().SetSenha(senha.toUtf8());
        cfg.Certificados().SetNumeroSerie(serie);
        mdfe.SSL().DescarregarCertificado();
        cfg.Geral().SetSSLLib(TSSLLib(sslLib));
        cfg.Geral().SetSSLCryptLib(TSSLCryptLib(cryptLib));
        cfg.Geral().SetSSLHttpLib(TSSLHttpLib(httpLib));
        cfg.Geral().SetSSLXmlSignLib(TSSLXmlSignLib(signLib));
    });

    // General.
    const bool salvarGeral = r.booleano(geral, k("Salvar_"), false);
    const bool erroSchema = r.booleano(geral, k("ExibirErroSchema_"), true);
    const bool retirarAcentos = r.booleano(geral, k("RetirarAcentos_"), true);
    const QString formatoAlerta = r.texto(
        geral, k("FormatoAlerta_"), QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    const int formaEmissao = r.ordinal(geral, k("FormaEmissao_"), 0, 9, int(cfg.Geral().FormaEmissao));
    // Without the key the layout in force stays: a retired one is never taken by default.
    const int versao =
        r.ordinal(geral, k("VersaoDF_"), int(cfg.Geral().VersaoDF), 2, int(cfg.Geral().VersaoDF));
    passo([&cfg, salvarGeral, erroSchema, retirarAcentos, formatoAlerta, formaEmissao, versao] {
        TGeralConfMDFe& g = cfg.Geral();
        g.Salvar = salvarGeral;
        g.ExibirErroSchema = erroSchema;
        g.RetirarAcentos = retirarAcentos;
        g.SetFormatoAlerta(formatoAlerta);
        g.FormaEmissao = TRUVeTipoEmissao(formaEmissao);
        g.VersaoDF = RUVeMDFeConversao::TVersaoMDFe(versao);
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

    // Files and folders.
    const bool salvarArq = r.booleano(arq, k("Salvar_"), true);
    const bool mensal = r.booleano(arq, k("PastaMensal_"), true);
    const bool literal = r.booleano(arq, k("AddLiteral_"), true);
    const bool emissaoPath = r.booleano(arq, k("EmissaoPathMDFE_"), true);
    const bool porCnpj = r.booleano(arq, k("SepararPorCNPJ_"), false);
    const bool porModelo = r.booleano(arq, k("SepararPorModelo_"), false);
    const QString pathSchemas = r.texto(arq, k("PathSchemas_")), pathMDFe = r.texto(arq, k("PathMDFE_")),
                  pathEvento = r.texto(arq, k("PathEvento_")), pathSalvar = r.texto(arq, k("PathSalvar_"));
    passo([&cfg, salvarArq, mensal, literal, emissaoPath, porCnpj, porModelo, pathSchemas, pathMDFe,
           pathEvento, pathSalvar] {
        TArquivosConfMDFe& a = cfg.Arquivos();
        a.Salvar = salvarArq;
        a.SetSepararPorMes(mensal);
        a.AdicionarLiteral = literal;
        a.EmissaoPathMDFe = emissaoPath;
        a.SepararPorCNPJ = porCnpj;
        a.SepararPorModelo = porModelo;
        a.SetPathSchemas(pathSchemas);
        a.PathMDFe = pathMDFe;
        a.PathEvento = pathEvento;
        a.SetPathSalvar(pathSalvar);
    });

    // The printout, when the component has one.
    if (mdfe.DAMDFE()) {
        const QString damdfe = QStringLiteral("DAMDFE");
        const int tipo = r.inteiro(damdfe, k("Tipo_"), 0);
        const QString logo = r.texto(damdfe, k("LogoMarca_"));
        talvex::dfe::TRUVeTipoImpressao tipoImpressao = talvex::dfe::TRUVeTipoImpressao::tiRetrato;
        try {
            tipoImpressao = StrToTipoImpressao(QString::number(tipo + 1));
        } catch (const ERUVeException& e) {
            r.falha(e.Message());
        }
        passo([&mdfe, &cfg, tipoImpressao, logo] {
            TRUVeMDFeDAMDFeClass* d = mdfe.DAMDFE();
            d->TipoDAMDFe = tipoImpressao;
            d->Logo = logo;
            d->SetPathPDF(cfg.Arquivos().PathSalvar());
            d->MargemDireita = 7;
            d->MargemEsquerda = 7;
            d->MargemSuperior = 5;
            d->MargemInferior = 5;
            d->ImprimeValorTotal = true;
            d->ImprimeRelacaoDFe = true;
            d->ExibirMunicipioDescarregamento = true;
        });
    }

    m_mail.PrepararSecao(r, contexto, passos, QStringLiteral("EmailMDFE"));
}

} // namespace talvex::host
