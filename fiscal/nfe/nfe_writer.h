#pragma once

// Writer of the NF-e XML of the published layout (4.00, with the switches the older versions still need).
// Content problems never stop a run: they become lines of ListaDeAlertas and the caller judges the run.
// The class is one writer whose members stand in one file per group of the layout's schema (nfe_ide_xml.cpp,
// nfe_emit_xml.cpp, nfe_dest_xml.cpp, nfe_det_xml.cpp, nfe_imposto*_xml.cpp, nfe_total_xml.cpp,
// nfe_transp_xml.cpp, nfe_pag_xml.cpp, nfe_infadic_xml.cpp, nfe_resptec_xml.cpp, nfe_reforma_xml.cpp), the
// document and its envelope here and in nfe_proc.cpp.

#include "fiscal/dfe/escritor_familia.h"
#include "fiscal/nfe/conversao_nfe.h"

#include <memory>
#include <vector>

class TNFe;
class TLocal;
class Currency;
class TVolCollectionItem;
class TpagCollectionItem;
class TgIBSTot;
class TIBSCBS;
class TgIBSCBSCredPres;
namespace talvex::dfe::modelo {
class Observacao;
}
using TobsItem = talvex::dfe::modelo::Observacao;
namespace talvex::dfe {
struct Campo;
class GrupoWriter;
} // namespace talvex::dfe

class TNFeXmlWriterOptions : public talvex::dfe::OpcoesDoEscritorDaFamilia {
public:
    bool GerarTagIPIparaNaoTributado = true;
    bool ValidarListaServicos = false;
    bool CamposFatObrigatorios = true;
    RUVeNFeConversao::TForcarGeracaoTag ForcarGerarTagRejeicao938 =
        RUVeNFeConversao::TForcarGeracaoTag::fgtNunca;
    RUVeNFeConversao::TForcarGeracaoTag ForcarGerarTagRejeicao906 =
        RUVeNFeConversao::TForcarGeracaoTag::fgtNunca;
};

// The PIS/COFINS layout its two writers share (nfe_imposto_outros_xml.cpp).
namespace talvex::nfe::imposto_outros {
struct Contribuicao;
struct ValoresContribuicao;
struct ValoresContribuicaoST;
} // namespace talvex::nfe::imposto_outros

class TNFeXmlWriter : public talvex::dfe::EscritorDaFamilia<TNFeXmlWriterOptions, 0> {
public:
    explicit TNFeXmlWriter(TNFe& AOwner);
    ~TNFeXmlWriter() override;

    TNFe& NFe() const { return *FNFe; }
    // Carried for the callers; the writer does not consult them.
    RUVeNFeConversao::TDFeVersaoDF VersaoDF = RUVeNFeConversao::TDFeVersaoDF::ve400;
    RUVeNFeConversao::TDFeModeloDF ModeloDF = RUVeNFeConversao::TDFeModeloDF::moNFe;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    TRUVeTipoEmissao tpEmis = TRUVeTipoEmissao::teNormal;

    // Builds Document from the bound NFe; the result carries no information, the alerts do.
    bool GerarXml() override;
    QString ObterNomeArquivo() override;
    // The item's return group (percentage returned and IPI returned); the item writes it after imposto.
    std::unique_ptr<TRUVeXmlNode> GerarImpostoDevol(int i);

private:
    using Node = std::unique_ptr<TRUVeXmlNode>;
    using Nodes = std::vector<Node>;

    void gerarChave();
    Node GerarInfNFe();
    Node GerarInfNFeSupl();

    Node GerarIde();
    Nodes GerarNFref();
    Node GerarRefNFe(int i);
    Node GerarRefNF(int i);
    Node GerarRefNFP(int i);
    Node GerarRefCTe(int i);
    Node GerarRefECF(int i);
    Node GerargCompraGov();
    Node GerargPagAntecipado();

    Node GerarEmit();
    Node GerarEnderEmit();
    Node GerarAvulsa();

    Node GerarDest();
    Node GerarEnderDest(QString& UF);
    Node GerarRetirada();
    Node GerarEntrega();
    Node gerarLocal(const TLocal& local, const QString& grupo, QChar letra);
    Nodes GerarAutXML();

    Nodes GerarDet();
    Node GerarProd(int i);
    Node GerarImposto(int i);
    Nodes GerarCredPresumido(int i);
    Node GerarObsItem(int i);
    Node GerarObsContItem(int i);
    Node GerarObsFiscoItem(int i);
    Nodes GerarNVE(int i);
    Nodes GerarDI(int i);
    Nodes GerarAdi(int i, int j);
    Nodes GerarDetExport(int i);
    Nodes GerarRastro(int i);
    Node GerarVeicProd(int i);
    Nodes GerarMed(int i);
    Nodes GerarArma(int i);
    Node GerarComb(int i);
    Node GerarCIDE(int i);
    Node GerarEncerrante(int i);
    Nodes GerarOrigComb(int i);
    Node GerarICMSComb(int i);
    Node GerarICMSInter(int i);
    Node GerarICMSCons(int i);
    // An empty GTIN becomes "SEM GTIN" in the model for the documents issued after the rule started.
    void gerarGTIN(QString& gtin);
    void validarGTIN(const QString& gtin, const char* id, const char* tag, const QString& descricao);
    Node gerarObs(const TobsItem& obs, const char* grupo, const char* idCampo,
                  const talvex::dfe::Campo& cTexto);
    void gerarPercentualGLP(talvex::dfe::GrupoWriter& p, const talvex::dfe::Campo& c, const Currency& valor);
    void gerarUFCons(talvex::dfe::GrupoWriter& p, const talvex::dfe::Campo& c, const QString& UF);
    Node GerarTotal();
    Node GerarICMSTot();
    Node GerarISSQNtot();
    Node GerarretTrib();
    Node GerarIBSCBSTot();
    // The item's ICMS groups, one member a group shape.
    Node gerarImpostoSemReforma(int i);
    Node GerarICMS(int i);
    void icmsFCP(int i, talvex::dfe::GrupoWriter& p, const char* idB, const char* idP, const char* idV,
                 int occ);
    void icmsSTBase(int i, talvex::dfe::GrupoWriter& p, bool pMVASTDuasCasas = false);
    void icmsFCPST(int i, talvex::dfe::GrupoWriter& p, int occ = 1);
    void icmsDeson(int i, talvex::dfe::GrupoWriter& p, int versaoMinima);
    void icmsDesonST(int i, talvex::dfe::GrupoWriter& p);
    void icmsPartilha(int i, talvex::dfe::GrupoWriter& p);
    void icmsRetido(int i, talvex::dfe::GrupoWriter& p, const char* idPST);
    void icmsFCPRetido(int i, talvex::dfe::GrupoWriter& p, const char* idB);
    void icmsEfetivo(int i, talvex::dfe::GrupoWriter& p);
    void icmsModBC(int i, talvex::dfe::GrupoWriter& p, int occ = 1);
    // modBC, pRedBC, vBC, pICMS, vICMS and the FCP of a group with a reduced base.
    void icmsBCReduzida(int i, talvex::dfe::GrupoWriter& p, const char* idB, const char* idP,
                        const char* idV);
    talvex::dfe::Campo campoPICMS() const;
    talvex::dfe::Campo campoPRedBC() const;
    void icms00(int i, talvex::dfe::GrupoWriter& p);
    void icms10(int i, talvex::dfe::GrupoWriter& p);
    void icms20(int i, talvex::dfe::GrupoWriter& p);
    void icms30(int i, talvex::dfe::GrupoWriter& p);
    void icms40(int i, talvex::dfe::GrupoWriter& p);
    void icms51(int i, talvex::dfe::GrupoWriter& p);
    void icms60(int i, talvex::dfe::GrupoWriter& p);
    void icms70(int i, talvex::dfe::GrupoWriter& p);
    void icms90(int i, talvex::dfe::GrupoWriter& p);
    void icmsST(int i, talvex::dfe::GrupoWriter& p);
    void icms02(int i, talvex::dfe::GrupoWriter& p);
    void icms15(int i, talvex::dfe::GrupoWriter& p);
    void icms53(int i, talvex::dfe::GrupoWriter& p);
    void icms61(int i, talvex::dfe::GrupoWriter& p);
    void icmsCredito(int i, talvex::dfe::GrupoWriter& p);
    Node GerarICMSSN(int i);
    Node GerarICMSUFDest(int i);
    // The item's other taxes, one member a group; PIS and COFINS share one layout.
    Node GerarIPI(int i);
    Node GerarII(int i);
    Node GerarPIS(int i);
    Node GerarPISST(int i);
    Node GerarCOFINS(int i);
    Node GerarCOFINSST(int i);
    Node gerarContribuicao(const talvex::nfe::imposto_outros::Contribuicao& c,
                           const talvex::nfe::imposto_outros::ValoresContribuicao& v);
    Node gerarContribuicaoST(const talvex::nfe::imposto_outros::Contribuicao& c,
                             const talvex::nfe::imposto_outros::ValoresContribuicaoST& v);
    Node GerarISSQN(int i);
    Node GerarIBSCBS(const TIBSCBS& g);
    Node GerargIBSCBS(const TIBSCBS& g);
    Node GerargIBSCBSMono(const TIBSCBS& g);
    Node GerargTransfCred(const TIBSCBS& g);
    Node GerargAjusteCompet(const TIBSCBS& g);
    Node GerargCredPresOper(const TIBSCBS& g);
    Node gerarCredPres(const TIBSCBS& g, const char* tag, const TgIBSCBSCredPres& c);
    Node GerargCredPresIBSZFM(const TIBSCBS& g);
    Node GerargIBSTot(const TgIBSTot& ibs);

    Node GerarTransp();
    Node GerarTransporta();
    Node GerarretTransp();
    Node GerarveicTransp();
    Nodes GerarReboque();
    Nodes GerarVol();
    Nodes GerarLacres(const TVolCollectionItem& Vol);

    Node GerarCobr();
    Node GerarFat();
    Nodes GerarDup();
    Nodes GerarPag();
    Node gerarPagamento(const TpagCollectionItem& pg, const QString& tag, bool v400);

    Node GerarInfAdic();
    Nodes GerarObsCont();
    Nodes GerarObsFisco();
    Node gerarObservacao(const QString& tag, const QString& idCampo, const talvex::dfe::Campo& cTexto,
                         const QString& xCampo, const QString& xTexto);
    Nodes GerarProcRef();
    Node GerarInfIntermed();
    Node GerarExporta();
    Node GerarCompra();
    Node GerarCana();
    Nodes GerarForDia();
    Nodes GerarDeduc();

    Node GerarInfRespTec();
    Node GerarAgropecuario();
    Nodes GerarDefensivo();

    Node GerarProtNFe();

    // City code, name and state to write for an address; foreign addresses become 9999999/EXTERIOR/EX.
    void AjustarMunicipioUF(int& cMun, QString& xMun, QString& UF, int cPais);
    QString ajustarNro(const QString& nro);
    QString dataHoraComOffset(const QDateTime& momento) const;

    static void append(TRUVeXmlNode* parent, Node child);
    static void append(TRUVeXmlNode* parent, Nodes children);

    TNFe* FNFe;
    bool FpUsar_tcDe4 = false;
    TRUVeTipoCampo FormatoValor4ou2 = TRUVeTipoCampo::tcDe2;
    TRUVeTipoCampo FormatoValor10ou4 = TRUVeTipoCampo::tcDe4;
    TRUVeTipoCampo FormatoAliq4ou2 = TRUVeTipoCampo::tcDe2;
    QString FpChaveNFe;
    bool FpGerarGrupoIBSCBSTot = false;
};
