#pragma once

// Writer of the CT-e family's XML (CT-e, CT-e OS, GTV-e, simplified CT-e; layouts 2.00, 3.00 and 4.00), alone
// or in its processed envelope when the document carries an authorisation protocol. Content problems never
// stop a run: they become lines of ListaDeAlertas and the caller judges the run.
// The class is one writer whose members stand in one file per group of the layout's schema (cte_ide_xml.cpp,
// cte_partes_xml.cpp, cte_impostos_xml.cpp, cte_norm_xml.cpp, cte_documentos_xml.cpp, cte_modais_xml.cpp,
// cte_rodo_xml.cpp, cte_cobranca_xml.cpp, cte_gtve_xml.cpp, cte_simp_xml.cpp, cte_fechamento_xml.cpp), the
// document and its envelope here.

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/escritor_familia.h"

#include <memory>
#include <vector>

namespace talvex::dfe {
struct Campo;
class GrupoWriter;
} // namespace talvex::dfe

namespace talvex::cte {
// "yyyy-mm-ddThh:nn:ss" and the offset: the one an instant carries, else the state's (or the configured
// zone's) at that moment.
QString dataHoraComOffset(const QDateTime& momento, const TTimeZoneConf& conf, const QString& uf);
// The zone setting as the family's date-times use it: the machine's own zone (the default mode) gives way to
// the state's, so a clock time never takes the zone of the machine that writes it.
TTimeZoneConf fusoDoEstado(const TTimeZoneConf& conf);
} // namespace talvex::cte

namespace RUVeCTe {

class TCTe;
class TEndereco;
class TEnderEmit;
class TCobr;
class TInfDoc;
class TInfNFeCollection;
class TDocAnt;
class TinfUnidTranspCollection;
class TinfUnidCargaCollection;
class TInfCteSub;
class TTomaICMS;
class TInfCarga;
class TSegCollection;
class TPeriCollection;
class TRodo;
class TVeicCollectionItem;
class TAereo;
class TAquav;
class TFerroEnvCollection;
class TFerrov;
class TDuto;
class TMultimodal;
class TCompCollection;

using namespace RUVeCTeConversao;

class TCTeXmlWriterOptions : public talvex::dfe::OpcoesDoEscritorDaFamilia {
public:
    bool GerarTagIPIparaNaoTributado = true; // carried for the component; the CT-e has no IPI
    bool ValidarListaServicos = false;       // carried for the component; the CT-e has no service list
};

class TCTeXmlWriter : public talvex::dfe::EscritorDaFamilia<TCTeXmlWriterOptions, 400> {
public:
    using Node = std::unique_ptr<TRUVeXmlNode>;
    using Nodes = std::vector<Node>;

    explicit TCTeXmlWriter(TCTe& AOwner);
    ~TCTeXmlWriter() override;

    TCTe& CTe() const { return *FCTe; }

    // Set by each GerarXml from the document.
    TVersaoCTe VersaoDF = TVersaoCTe::ve400;
    TModeloCTe ModeloDF = TModeloCTe::moCTe;
    // Carried for the component; the writer takes the environment from ide.
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    TRUVeTipoEmissao tpEmis = TRUVeTipoEmissao::teNormal;
    // The zone of the date-times of a new document: the component copies its own setting here before each
    // run; by default the issuer's state.
    TTimeZoneConf TimeZoneConf{TTimeZoneModoDeteccao::tzPCN, QString()};

    // Builds Document from the bound CTe; the result carries no information, the alerts do.
    bool GerarXml() override;
    // The key's digits and "-cte.xml".
    QString ObterNomeArquivo() override;
    // The carried and previous documents, for the normal content and the simplified CT-e's items that hold
    // them (called after a run, in its layout and kind).
    Node GerarInfDoc(const TInfDoc& d);
    Nodes GerarInfNFe(const TInfNFeCollection& l);
    Node GerarDocAnt(const TDocAnt& d);

    // The 44 digits of the last run.
    QString ChaveAcesso() const { return FChave; }

private:
    // comoLido: the document as it was read, when it was (made when asked for); its fields tell whether the
    // user changed the key's.
    void gerarChave(const std::function<const TCTe*()>& comoLido);
    // A date-time written with its offset: the one it carries, or the issuer state's.
    QString dataHoraComOffset(const QDateTime& momento) const;
    bool ehOS() const { return ModeloDF == TModeloCTe::moCTeOS; }
    bool ehGTVe() const { return ModeloDF == TModeloCTe::moGTVe; }
    bool ehSimp() const { return ModeloDF == TModeloCTe::moCTeSimp; }
    bool ehCTe() const { return ModeloDF == TModeloCTe::moCTe; }
    void limite(int quantidade, int maximo, const char* id, const char* tag, const QString& descricao = {});

    Node GerarInfCte();
    Node GerarInfCTeSupl();
    Node GerarProtCTe();

    // Identification and complement.
    Node GerarIde();
    Node GerarToma3();
    Nodes GerarInfPercurso();
    Node GerargCompraGov();
    Node GerarCompl();
    Node GerarFluxo();
    Node GerarEntrega();
    Nodes GerarObs(bool fisco);

    // Parties.
    Node GerarEmit();
    Node GerarEnderEmit(const TEnderEmit& e, const char* tag, const talvex::dfe::Campo& fone);
    Node GerarRem();
    Node GerarExped();
    Node GerarReceb();
    Node GerarDest();
    Node GerarToma();
    Node GerarToma4();
    Node gerarEndereco(TEndereco& e, const char* tag);
    void gerarCNPJCPF(talvex::dfe::GrupoWriter& g, const talvex::dfe::Campo& cnpj,
                      const talvex::dfe::Campo& cpf, const QString& documento, int cPais);
    void gerarIE(talvex::dfe::GrupoWriter& g, const QString& IE, const QString& UF);
    QString nomeHomologacao(const QString& xNome) const;
    void ajustarMunicipio(int& cMun, QString& xMun, QString& UF, int cPais);
    int paisDe(TEndereco& e);

    // Values and taxes.
    Node GerarVPrest();
    Nodes GerarComp(const TCompCollection& l);
    Node GerarImp();
    Node GerarICMS();
    void gerarDesoneracao(talvex::dfe::GrupoWriter& g, double vICMSDeson, const QString& cBenef);
    Node GerarICMSUFFim();
    Node GerarInfTribFed();
    Node GerarIBSCBS();
    Node GerargIBSCBS();

    // The GTV-e's own groups.
    Node GerarOrigemDestino(const TEnderEmit& e, const char* tag);
    Node GerarDetGTV();

    // Transport and cargo units of a carried document.
    void gerarUnidades(talvex::dfe::GrupoWriter& g, const TinfUnidCargaCollection& carga,
                       const TinfUnidTranspCollection& transp);
    Nodes gerarUnidadesCarga(const TinfUnidCargaCollection& carga);
    void gerarPIN(talvex::dfe::GrupoWriter& g, const talvex::dfe::Campo& c, const QString& PIN);

    // Billing and substitution.
    Node GerarCobr(const TCobr& cobr);
    Node GerarInfCteSub(const TInfCteSub& s);
    Node GerarTomaICMS(const TTomaICMS& t);
    // An access key: its digits, and "Conteúdo inválido" when they are no valid key.
    void gerarChave(talvex::dfe::GrupoWriter& g, const talvex::dfe::Campo& c, const QString& chave,
                    const QString& descricao = QStringLiteral("Chave de acesso das NF-e referenciadas"));

    // Normal content.
    bool temInfCTeNorm() const;
    Node GerarInfCTeNorm();
    Node GerarInfCTeNormOS();
    Node GerarInfCarga(const TInfCarga& c);
    Nodes GerarSeg(const TSegCollection& l);
    // Dangerous goods in the form of the layout: the normal content's (2.00) or the air modal's.
    Nodes GerarPeri(const TPeriCollection& l);
    Node GerarInfModal();

    // The modals, from the objects given (the normal content's, or the simplified CT-e's).
    Node GerarRodo(const TRodo& r);
    Node gerarVeicRodo(const TVeicCollectionItem& v);
    // A UF that fails its check adds "Conteúdo inválido" as "Sigla da UF".
    void gerarUF(talvex::dfe::GrupoWriter& g, const talvex::dfe::Campo& c, const QString& UF);
    Node GerarRodoOS();
    Node GerarAereo(const TAereo& a);
    Node GerarAquav(const TAquav& a);
    Nodes gerarFerroEnv(const TFerroEnvCollection& l);
    Node GerarFerrov(const TFerrov& f);
    Node GerarDuto(const TDuto& d);
    Node GerarMultimodal(const TMultimodal& m);

    // The simplified CT-e's legs, modal and totals.
    Nodes GerarDet();
    Node GerarInfModalSimp();
    Node GerarTotal();

    // Closing groups.
    Nodes GerarInfCteComp();
    Node GerarInfCteAnu();
    Nodes GerarAutXML();
    Node GerarInfRespTec();

    TCTe* FCTe;
    QString FChave;
};

} // namespace RUVeCTe
