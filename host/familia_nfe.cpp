/*
 * Builds the NF-e and NFC-e component with its printouts and turns one company's stored settings
 * into queued steps. Preparar reads the values at once, largely through the nfePasso helpers,
 * while the steps write them later to the component's one configuration object. That object is
 * reused from company to company, so a fallback taken from it is what the previous configuration
 * left. The context's ModeloDF decides whether the CSC is read and which printout is linked. The
 * steps rely on running in the order queued, since the printout takes its folder from the files
 * step.
 */
#include "host/familia_nfe.h"

#include "components/ruve_mail.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/print/danfce_80mm.h"
#include "fiscal/nfe/print/danfce_a4.h"
#include "fiscal/nfe/print/danfce_escpos.h"
#include "fiscal/nfe/print/danfe_fr.h"
#include "host/familia_dfe.h"
#include "host/familia_mail.h"
#include "host/familia_pos_printer.h"
#include "host/leitor_componente.h"
#include "platform/base/eruve_exception.h"
#include "platform/net/ssl.h"

#include <QCoreApplication>
#include <QDir>
#include <optional>

using RUVeNFeConversao::TDFeModeloDF;

namespace talvex::host {

// The component and the receipt printout are given plain pointers to the mail and the POS printer,
// which belong to the other two families, so both families must outlive this one.
FamiliaNFe::FamiliaNFe(FamiliaMail& mail, FamiliaPosPrinter& posPrinter) : m_mail(mail) {
    RUVeNFe = std::make_unique<TRUVeNFe>();
    RUVeNFe->SetMAIL(mail.RUVeMail1.get());
    NFCeESCPOS = std::make_unique<TRUVeNFeDANFeESCPOS>();
    NFCeESCPOS->SetPosPrinter(posPrinter.RUVePosPrinter1.get());
    RUVeNFeDANFeESCPOS1 = NFCeESCPOS.get();
    NFCeFortes = std::make_unique<TRUVeNFeDANFCeFortes>();
    RUVeNFeDANFCeFortes1 = NFCeFortes.get();
    NFCeFortesA4 = std::make_unique<TRUVeNFeDANFCeFortesA4>();
    NFeFR = std::make_unique<TRUVeNFeDANFEFR>();
    RUVeNFeDANFEFR1 = NFeFR.get();
}

// RUVeNFe is declared before the printouts, so it is destroyed after them and would otherwise
// still hold a pointer to a destroyed one.
FamiliaNFe::~FamiliaNFe() {
    // The component must not point at a printer that is gone.
    if (RUVeNFe)
        RUVeNFe->SetDANFE(nullptr);
}

namespace {

// Certificate: the next operation loads it again with these settings.
void nfePassoCertificado(LeitorComponente& r, const ChaveEmpresa& k, TRUVeNFe& nfe, Passos& passos) {
    const QString cert = QStringLiteral("Certificado");
    TConfiguracoesNFe& cfg = nfe.Configuracoes();
    const QString pfx = r.texto(cert, k("Caminho_"));
    const QString senha = r.protegido(cert, k("Senha_"));
    const QString serie = r.texto(cert, k("NumSerie_"));
    // The library in use is the fallback for each of the four, so a missing key keeps it, even if
    // another company's configuration chose it.
    const int sslLib = r.ordinal(cert, k("SSLLib_"), 0, 6, int(cfg.Geral().SSLLib())),
              cryptLib = r.ordinal(cert, k("CryptLib_"), 0, 4, int(cfg.Geral().SSLCryptLib())),
              httpLib = r.ordinal(cert, k("HttpLib_"), 0, 5, int(cfg.Geral().SSLHttpLib())),
              signLib = r.ordinal(cert, k("XmlSignLib_"), 0, 5, int(cfg.Geral().SSLXmlSignLib()));
    // The values are copied, while nfe and cfg refer to objects that outlive this function; the
    // step may run only as long as the component exists.
    passos.push_back([&nfe, &cfg, pfx, senha, serie, sslLib, cryptLib, httpLib, signLib] {
        cfg.Certificados().SetArquivoPFX(pfx);
        // PKCS#12 passwords are Unicode; OpenSSL takes them as UTF-8.
        cfg.Certificados().SetSenha(senha.toUtf8());
        cfg.Certificados().SetNumeroSerie(serie);
        nfe.SSL().DescarregarCertificado();
        // The three specific libraries are written after the general one, so their values stand
        // over anything SetSSLLib may set for them.
        cfg.Geral().SetSSLLib(TSSLLib(sslLib));
        cfg.Geral().SetSSLCryptLib(TSSLCryptLib(cryptLib));
        cfg.Geral().SetSSLHttpLib(TSSLHttpLib(httpLib));
        cfg.Geral().SetSSLXmlSignLib(TSSLXmlSignLib(signLib));
    });
}

// General: the model and version, with the consumer document's CSC.
void nfePassoGeral(LeitorComponente& r, const ChaveEmpresa& k, bool nfce, TConfiguracoesNFe& cfg,
                   Passos& passos) {
    const QString geral = QStringLiteral("Geral");
    const bool atualizarXml = r.booleano(geral, k("AtualizarXML_"), true);
    const bool salvarGeral = r.booleano(geral, k("Salvar_"), false);
    const bool erroSchema = r.booleano(geral, k("ExibirErroSchema_"), true);
    const bool retirarAcentos = r.booleano(geral, k("RetirarAcentos_"), true);
    const QString formatoAlerta = r.texto(
        geral, k("FormatoAlerta_"), QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    const int formaEmissao = r.ordinal(geral, k("FormaEmissao_"), 0, 9, int(cfg.Geral().FormaEmissao));
    const int modelo = nfce ? int(TDFeModeloDF::moNFCe)
                            : r.ordinal(geral, k("ModeloDF_"), 0, 2, int(cfg.Geral().ModeloDF()));
    // IdCSC and CSC are read without the CNPJ, so one pair serves every company in the register.
    // For an NF-e they stay empty here and are not applied, which leaves an earlier pair in place.
    const QString idCsc = nfce ? r.texto(geral, QStringLiteral("IdCSC")) : QString();
    const QString csc = nfce ? r.protegido(geral, QStringLiteral("CSC")) : QString();
    const int versao = r.ordinal(geral, k("VersaoDF_"), 0, 4, int(cfg.Geral().VersaoDF()));
    passos.push_back([&cfg, atualizarXml, salvarGeral, erroSchema, retirarAcentos, formatoAlerta,
                      formaEmissao, modelo, nfce, idCsc, csc, versao] {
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
        // The QR code version is fixed, whatever the register holds.
        g.VersaoQRCode = RUVeNFeConversao::TDFeVersaoQrCode::veqr200;
    });
}

// Files and folders: the newer layout when the schema folder is set, else the older sections.
void nfePassoArquivos(LeitorComponente& r, const ChaveEmpresa& k, TConfiguracoesNFe& cfg, Passos& passos) {
    const QString geral = QStringLiteral("Geral"), arq = QStringLiteral("Arquivos");
    const bool salvarArq = r.booleano(arq, k("Salvar_"), true);
    const bool mensal = r.booleano(arq, k("PastaMensal_"), true);
    const bool literal = r.booleano(arq, k("AddLiteral_"), true);
    const bool emissaoPath = r.booleano(arq, k("EmissaoPathNFe_"), true);
    const bool salvarEvento = r.booleano(arq, k("SalvarPathEvento_"), true);
    const bool porCnpj = r.booleano(arq, k("SepararPorCNPJ_"), false);
    const bool porModelo = r.booleano(arq, k("SepararPorModelo_"), false);
    QString pathSchemas, pathNFe, pathInu, pathEvento;
    // The presence of this one key decides for all four folders; the two layouts are not mixed. A
    // company with PathNFe_ but no PathSchemas_ in the files section still gets its folder from
    // the older PathNFe section.
    if (r.presente(arq, k("PathSchemas_"))) {
        pathSchemas = r.texto(arq, k("PathSchemas_"));
        pathNFe = r.texto(arq, k("PathNFe_"));
        pathInu = r.texto(arq, k("PathInu_"));
        pathEvento = r.texto(arq, k("PathEvento_"));
    } else {
        pathNFe = r.texto(QStringLiteral("PathNFe"), k("Caminho_"));
        pathEvento = r.texto(QStringLiteral("PathCAN"), k("Caminho_"));
        pathInu = r.texto(QStringLiteral("PathINU"), k("Caminho_"));
        // filePath adds no trailing separator, so it is appended: a program in /opt/app gives
        // /opt/app/Schemas/NFe/.
        pathSchemas = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Schemas/NFe")) +
                      QLatin1Char('/');
    }
    const QString pathSalvar = r.texto(geral, k("PathSalvar_"));
    passos.push_back([&cfg, salvarArq, mensal, literal, emissaoPath, salvarEvento, porCnpj, porModelo,
                      pathSchemas, pathNFe, pathInu, pathEvento, pathSalvar] {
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
}

} // namespace

void FamiliaNFe::Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) {
    const QString c = contexto.Empresa.CNPJ;
    const ChaveEmpresa k{c};
    const QString geral = QStringLiteral("Geral"), ws = QStringLiteral("WebService");
    const bool nfce = contexto.ModeloDF == TDFeModeloDF::moNFCe;
    auto passo = [&passos](std::function<void()> f) { passos.push_back(std::move(f)); };
    TRUVeNFe& nfe = *RUVeNFe;
    TConfiguracoesNFe& cfg = nfe.Configuracoes();

    // Common steps: the issuer's CNPJ and tax regime.
    const int crt = r.inteiro(QStringLiteral("CRT"), k("Tributacao_"), 0);
    passo([this, c, crt] {
        EmitCNPJ = c;
        // Stored from 0 while the CRT counts from 1: a missing key or 0 gives "1", and 2 gives
        // "3".
        EmitCRT = QString::number(crt + 1);
    });

    nfePassoCertificado(r, k, nfe, passos);
    nfePassoGeral(r, k, nfce, cfg, passos);

    // Web services. Wait, attempts and interval change only when present.
    PrepararWebServices(r, c, ws, cfg, passos);

    nfePassoArquivos(r, k, cfg, passos);

    // Printer and printout, when the component has one.
    if (nfe.DANFE()) {
        TRUVeDFeDANFeReport* impressora = RUVeNFeDANFEFR1;
        bool fortes = false;
        if (nfce) {
            // The comparison is case-sensitive: "EscPos", also the fallback, chooses the receipt
            // printer, while other text, even "ESCPOS", chooses the 80 mm report. The key has no
            // CNPJ, so the choice is the same for all companies.
            fortes = r.texto(QStringLiteral("Printer"), QStringLiteral("Tipo"), QStringLiteral("EscPos")) !=
                     QLatin1String("EscPos");
            impressora = fortes ? RUVeNFeDANFCeFortes1 : RUVeNFeDANFeESCPOS1;
        }
        const bool preview = r.booleano(QStringLiteral("Fortes"), QStringLiteral("Preview"), true);
        const bool imprimirCfe = r.booleano(QStringLiteral("SAT"), QStringLiteral("ImprimirEmissao"), true);
        const QString danfe = QStringLiteral("DANFE");
        const std::optional<int> tipoDanfe = r.inteiroPresente(danfe, k("Tipo_"));
        // A missing type or -1 sends both type and logo back to the general section. With a Tipo_
        // of 1 both come from the DANFE section, and the general LogoMarca_ is not consulted even
        // if the DANFE one is empty.
        const bool doGeral = !tipoDanfe || *tipoDanfe == -1;
        const int tipo = doGeral ? r.inteiro(geral, k("DANFE_"), 0) : *tipoDanfe;
        const QString logo = doGeral ? r.texto(geral, k("LogoMarca_")) : r.texto(danfe, k("LogoMarca_"));
        talvex::dfe::TRUVeTipoImpressao tipoImpressao = talvex::dfe::TRUVeTipoImpressao::tiRetrato;
        try {
            // The stored value counts from 0 and the codes from 1, so 1 asks for "2". If the
            // conversion raises, the message goes to r.falha and portrait remains as the type.
            tipoImpressao = StrToTipoImpressao(QString::number(tipo + 1));
        } catch (const ERUVeException& e) {
            r.falha(e.Message());
        }
        const QString site = contexto.Empresa.Site;
        passo([this, &nfe, &cfg, impressora, nfce, fortes, preview, imprimirCfe, tipoImpressao, logo, site] {
            if (impressora)
                nfe.SetDANFE(impressora);
            // Read back after linking, so the settings below go to the printout in use, which is
            // the earlier one when impressora is null. It is used without a null test, relying on
            // the check made while reading.
            TRUVeDFeDANFeReport* d = nfe.DANFE();
            if (nfce) {
                // The preview setting is applied to the 80 mm report only, and ImprimirAoEmitirCFE
                // keeps its value when an NF-e is configured.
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

    // Adds the step for the "Email" section to the same queue, so the mail settings travel with
    // those of the NF-e.
    m_mail.Preparar(r, contexto, passos);
}

FamiliaNFe& NFeDaExecucao() {
    return HostDaExecucao().Familia<FamiliaNFe>();
}

// Works on a copy of the context, so the caller's ModeloDF stays as it was. That field is what
// Preparar compares with moNFCe.
void ConfigurarNFe(ComponentHost& host, const ContextoEmpresa& contexto, TDFeModeloDF modelo) {
    ContextoEmpresa doModelo = contexto;
    doModelo.ModeloDF = modelo;
    host.Configurar(QString::fromLatin1(FamiliaNFe::kNome), doModelo);
}

} // namespace talvex::host
