/*
 * Builds the MDF-e component with its printout and mail, and turns one company's stored settings
 * into queued steps. Preparar reads the values at once, while the steps write them later to the
 * component's one configuration object, so a fallback taken from it is the value in force before
 * this company's steps run. The order of the queue matters: the printout step takes its folder
 * from what the files step wrote. The mail component belongs to FamiliaMail, which must outlive
 * this family.
 */
#include "host/familia_mdfe.h"

#include "components/ruve_mail.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_damdfe.h"
#include "fiscal/mdfe/print/damdfe_fr.h"
#include "host/familia_dfe.h"
#include "host/familia_mail.h"
#include "host/leitor_componente.h"
#include "platform/base/eruve_exception.h"

namespace talvex::host {

FamiliaMDFe::FamiliaMDFe(FamiliaMail& mail) : m_mail(mail) {
    RUVeMDFe = std::make_unique<TRUVeMDFe>();
    RUVeMDFe->SetMAIL(mail.RUVeMail1.get());
    MDFeFR = std::make_unique<TRUVeMDFeDAMDFEFR>();
    RUVeMDFeDAMDFEFR = MDFeFR.get();
    // Linked from the start, as the CT-e family does with its DACTE: printing, the PDF and the mail all go
    // through the component's DAMDFE.
    RUVeMDFe->SetDAMDFE(RUVeMDFeDAMDFEFR);
}

// The component is declared before MDFeFR and so destroyed after it; unlinking here keeps it from
// holding a pointer to a destroyed printout.
FamiliaMDFe::~FamiliaMDFe() {
    if (RUVeMDFe)
        RUVeMDFe->SetDAMDFE(nullptr);
}

void FamiliaMDFe::Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) {
    const QString c = contexto.Empresa.CNPJ;
    auto k = [&c](const char* raiz) { return QString::fromLatin1(raiz) + c; };
    const QString geral = QStringLiteral("GeralMDFE"), ws = QStringLiteral("WebServiceMDFE"),
                  arq = QStringLiteral("ArquivosMDFE");
    auto passo = [&passos](std::function<void()> f) { passos.push_back(std::move(f)); };
    TRUVeMDFe& mdfe = *RUVeMDFe;
    TConfiguracoesMDFe& cfg = mdfe.Configuracoes();

    const int crt = r.inteiro(QStringLiteral("CRTMDFE"), k("Tributacao_"), 0);
    passo([this, c, crt] {
        EmitCNPJ = c;
        // The register counts from 0 and the CRT from 1: a stored 0, also the fallback, gives "1",
        // and a stored 2 gives "3".
        EmitCRT = QString::number(crt + 1);
    });

    PrepararCertificado(r, c, mdfe, cfg, passos);
    PrepararGeral(r, c, geral, cfg, passos);
    // Without the key the layout in force stays: a retired one is never taken by default.
    const int versao =
        r.ordinal(geral, k("VersaoDF_"), int(cfg.Geral().VersaoDF), 2, int(cfg.Geral().VersaoDF));
    passo([&cfg, versao] { cfg.Geral().VersaoDF = RUVeMDFeConversao::TVersaoMDFe(versao); });
    PrepararWebServices(r, c, ws, cfg, passos);
    PrepararArquivos(r, c, arq, cfg, passos, QStringLiteral("MDFe"));
    const bool emissaoPath = r.booleano(arq, k("EmissaoPathMDFE_"), true);
    const QString pathMDFe = r.texto(arq, k("PathMDFE_")), pathEvento = r.texto(arq, k("PathEvento_"));
    passo([&cfg, emissaoPath, pathMDFe, pathEvento] {
        TArquivosConfMDFe& a = cfg.Arquivos();
        a.EmissaoPathMDFe = emissaoPath;
        a.PathMDFe = pathMDFe;
        a.PathEvento = pathEvento;
    });

    // The printout, when the component has one.
    if (mdfe.DAMDFE()) {
        const QString damdfe = QStringLiteral("DAMDFE");
        const int tipo = r.inteiro(damdfe, k("Tipo_"), 0);
        const QString logo = r.texto(damdfe, k("LogoMarca_"));
        talvex::dfe::TRUVeTipoImpressao tipoImpressao = talvex::dfe::TRUVeTipoImpressao::tiRetrato;
        try {
            // Stored from 0 as well, so 0 asks for code "1". If the conversion raises, the message
            // goes to r.falha and portrait stays as the type for the step below.
            tipoImpressao = StrToTipoImpressao(QString::number(tipo + 1));
        } catch (const ERUVeException& e) {
            r.falha(e.Message());
        }
        passo([&mdfe, &cfg, tipoImpressao, logo] {
            TRUVeMDFeDAMDFeClass* d = mdfe.DAMDFE();
            d->TipoDAMDFe = tipoImpressao;
            d->Logo = logo;
            // Read when the step runs, so it is the folder the files step has just set; read in
            // Preparar it would still be the earlier one.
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
