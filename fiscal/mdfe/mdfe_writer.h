#pragma once

// Writer of the MDF-e XML, layouts 3.00 and 1.00. Content problems never stop a run: they become lines of
// ListaDeAlertas, and the element is written all the same (or left out when it is optional and empty). Only a
// layout version the writer does not know is refused.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/escritor_familia.h"
#include "fiscal/dfe/grupos_xml_membros.h"
#include "fiscal/mdfe/conversao_mdfe.h"

#include <memory>
#include <vector>

namespace RUVeMDFe {
class TMDFe;
class Ttot;
class Tprop;
class TinfLocal;
class TinfUnidTranspCollectionItem;
class TPeriCollectionItem;
template <class T> class TListaMDFe;
} // namespace RUVeMDFe
namespace talvex::dfe {
struct Campo;
class GrupoWriter;
} // namespace talvex::dfe
namespace talvex::mdfe {
// The counts and the cargo's value of tot, written and read alike.
extern const talvex::dfe::MembroDoGrupo<RUVeMDFe::Ttot> contagensDoTot[6];
} // namespace talvex::mdfe

// The MDF-e's writer has the options every family's has, and no more.
using TMDFeXmlWriterOptions = talvex::dfe::OpcoesDoEscritorDaFamilia;

class TMDFeXmlWriter : public talvex::dfe::EscritorDaFamilia<TMDFeXmlWriterOptions, 300> {
public:
    explicit TMDFeXmlWriter(RUVeMDFe::TMDFe& AOwner);
    ~TMDFeXmlWriter() override;

    RUVeMDFe::TMDFe& MDFe() const { return *FMDFe; }

    // Results of the last GerarXml.
    QString ChaveMDFe;
    RUVeMDFeConversao::TVersaoMDFe VersaoDF = RUVeMDFeConversao::TVersaoMDFe::ve300;
    // Writing to issue (signing, sending): the rules on what may be issued refuse a manifest read from
    // outside too. Otherwise a read manifest is written whole and those rules are only said in the alerts.
    bool Emissao = false;
    // The component's time-zone setting, given for each write: the offsets of the date-times come from it,
    // never from a setting another component left behind.
    TTimeZoneConf TimeZoneConf;

    // Builds Document from the bound MDF-e; the result carries no information, the alerts do. Raises
    // ERUVeMDFeException for a layout version other than 1.00 and 3.00.
    bool GerarXml() override;
    QString ObterNomeArquivo() override;

private:
    using Node = std::unique_ptr<TRUVeXmlNode>;
    using Nodes = std::vector<Node>;
    template <class I> using Lista = RUVeMDFe::TListaMDFe<I>;

    bool v300() const { return FVersao >= 300; }
    void gerarChave();
    Node GerarInfMDFe();
    Node GerarIde();
    Node GerarEmit();
    Node GerarEnderEmit();
    Node GerarInfModal();
    Node GerarRodo();
    Node GerarInfANTT();
    Node GerarValePed();
    Node GerarValePed100();
    Nodes GerarInfContratante();
    Nodes GerarInfPag();
    Node GerarVeicTracao();
    Nodes GerarVeicReboque();
    Node GerarProp(const RUVeMDFe::Tprop& prop);
    Node GerarAereo();
    Node GerarAquav();
    Node GerarFerrov();
    Node GerarInfDoc();
    Node GerarInfMunDescarga(int i);
    Nodes GerarInfUnidTransp(const Lista<RUVeMDFe::TinfUnidTranspCollectionItem>& lista);
    Nodes GerarPeri(const Lista<RUVeMDFe::TPeriCollectionItem>& lista);
    Nodes GerarSeg();
    Node GerarProdPred();
    Node GerarLocal(const char* tag, const RUVeMDFe::TinfLocal& local);
    Node GerarTot();
    Nodes GerarLacres();
    Nodes GerarAutXML();
    Node GerarInfAdic();
    Node GerarInfRespTec();
    Node GerarInfSolicNFF();
    // Refuses, naming the group, a list of carried documents that the mode or the layout has no place for;
    // one the authority does not take from the issuer type is written with an alert naming the group. The
    // writer never leaves a list out.
    void conferirDocumentos();
    Node GerarInfMDFeSupl();
    Node GerarProtMDFe();

    // "Número de ocorrências maior que o máximo permitido - Máximo N" for a list over its limit.
    void limite(int quantidade, int maximo, const char* id, const char* tag);
    // A key of a carried document: its digits, and "Conteúdo inválido" when its check digit is wrong.
    void chaveReferenciada(talvex::dfe::GrupoWriter& g, const talvex::dfe::Campo& c, const QString& chave);
    // Offset date-time of the issuing state (or the offset an instant read from a document carries).
    QString dataHoraComOffset(const QDateTime& momento) const;
    // The field of a date-time: with the state's offset in layout 3.00, without one in 1.00.
    void campoDataHora(talvex::dfe::GrupoWriter& g, const talvex::dfe::Campo& c, const QDateTime& valor,
                       int ocorrencias);

    RUVeMDFe::TMDFe* FMDFe;
};
