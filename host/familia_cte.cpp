#include "host/familia_cte.h"

#include "components/ruve_mail.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_dacte.h"
#include "fiscal/cte/print/dacte_fr.h"
#include "host/familia_dfe.h"
#include "host/familia_mail.h"
#include "host/leitor_componente.h"
#include "platform/base/eruve_exception.h"

namespace talvex::host {

FamiliaCTe::FamiliaCTe(FamiliaMail& mail) : m_mail(mail) {
    RUVeCTe = std::make_unique<TRUVeCTe>();
    RUVeCTe->SetMAIL(mail.RUVeMail1.get());
    RUVeCTeDACTEFR = std::make_unique<TRUVeCTeDACTEFR>();
    RUVeCTe->SetDACTE(RUVeCTeDACTEFR.get());
}

FamiliaCTe::~FamiliaCTe() {
    if (RUVeCTe)
        RUVeCTe->SetDACTE(nullptr);
}

void FamiliaCTe::Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) {
    const QString c = contexto.Empresa.CNPJ;
    auto k = [&c](const char* raiz) { return QString::fromLatin1(raiz) + c; };
    const QString geral = QStringLiteral("GeralCTE"), ws = QStringLiteral("WebServiceCTE"),
                  arq = QStringLiteral("ArquivosCTE");
    auto passo = [&passos](std::function<void()> f) { passos.push_back(std::move(f)); };
    TRUVeCTe& cte = *RUVeCTe;
    TConfiguracoesCTe& cfg = cte.Configuracoes();

    const int crt = r.inteiro(QStringLiteral("CRTCTE"), k("Tributacao_"), 0);
    passo([this, c, crt] {
        EmitCNPJ = c;
        EmitCRT = QString::number(crt + 1);
    });

    PrepararCertificado(r, c, cte, cfg, passos);
    PrepararGeral(r, c, geral, cfg, passos);
    // Without the keys the kind and the layout in force stay: a retired layout is never taken by default.
    const int modelo =
        r.ordinal(geral, k("ModeloDF_"), int(cfg.Geral().ModeloDF()), 4, int(cfg.Geral().ModeloDF()));
    const int versao =
        r.ordinal(geral, k("VersaoDF_"), int(cfg.Geral().VersaoDF), 3, int(cfg.Geral().VersaoDF));
    passo([&cfg, modelo, versao] {
        cfg.Geral().SetModeloDF(RUVeCTeConversao::TModeloCTe(modelo));
        cfg.Geral().VersaoDF = RUVeCTeConversao::TVersaoCTe(versao);
    });
    PrepararWebServices(r, c, ws, cfg, passos);
    PrepararArquivos(r, c, arq, cfg, passos, QStringLiteral("CTe"));
    const bool emissaoPath = r.booleano(arq, k("EmissaoPathCTe_"), true);
    const QString pathCTe = r.texto(arq, k("PathCTe_")), pathInu = r.texto(arq, k("PathInu_")),
                  pathEvento = r.texto(arq, k("PathEvento_"));
    passo([&cfg, emissaoPath, pathCTe, pathInu, pathEvento] {
        TArquivosConfCTe& a = cfg.Arquivos();
        a.EmissaoPathCTe = emissaoPath;
        a.PathCTe = pathCTe;
        a.PathInu = pathInu;
        a.PathEvento = pathEvento;
    });

    // The printout, when the component has one.
    if (cte.DACTE()) {
        const QString dacte = QStringLiteral("DACTE");
        const int tipo = r.inteiro(dacte, k("Tipo_"), 0);
        const QString logo = r.texto(dacte, k("LogoMarca_"));
        talvex::dfe::TRUVeTipoImpressao tipoImpressao = talvex::dfe::TRUVeTipoImpressao::tiRetrato;
        try {
            tipoImpressao = StrToTipoImpressao(QString::number(tipo + 1));
        } catch (const ERUVeException& e) {
            r.falha(e.Message());
        }
        const QString relatorios = QStringLiteral("FastReportCTE");
        const QString fasFile = r.texto(relatorios, QStringLiteral("FasFile")),
                      fasEvento = r.texto(relatorios, QStringLiteral("FasFileEvento"));
        passo([this, &cte, &cfg, tipoImpressao, logo, fasFile, fasEvento] {
            TRUVeCTeDACTEClass* d = cte.DACTE();
            d->TipoDACTE = tipoImpressao;
            d->Logo = logo;
            d->SetPathPDF(cfg.Arquivos().PathSalvar());
            d->TamanhoPapel = RUVeCTeConversao::TDFeTamanhoPapel::tpA4;
            d->SetNumCopias(2);
            d->MargemDireita = 7;
            d->MargemEsquerda = 7;
            d->MargemSuperior = 5;
            d->MargemInferior = 5;
            d->PosCanhoto = TPosRecibo::prCabecalho;
            d->PosCanhotoLayout = TPosReciboLayout::prlPadrao;
            if (d == RUVeCTeDACTEFR.get()) {
                RUVeCTeDACTEFR->FastFile = fasFile;
                RUVeCTeDACTEFR->FastFileEvento = fasEvento;
            }
        });
    }

    m_mail.PrepararSecao(r, contexto, passos, QStringLiteral("EmailCTE"));
}

} // namespace talvex::host
