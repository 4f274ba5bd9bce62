/*
 * Fills the TNFe given to the constructor from an NF-e document. LerXml opens the XML, steps
 * inside a processed envelope if there is one, has lerGrupoInf find the main group, and then hands
 * child nodes to one method per group. Those methods share FNFe and write straight into it.
 * LerInfNFe and LerInfNFeSupl return at once on a null node, so an absent group leaves the model
 * as it was.
 */
#include "fiscal/nfe/nfe_reader.h"

#include "fiscal/nfe/campos_dest.h"
#include "fiscal/nfe/campos_supl.h"
#include "fiscal/nfe/nfe_model.h"
#include "platform/base/convert_error.h"
#include "platform/xml/campo.h"
#include "platform/xml/xml_util.h"

#include <QLocale>

using namespace talvex::dfe;

TNFeXmlReader::TNFeXmlReader(TNFe* AOwner) : FNFe(AOwner) {}

TNFeXmlReader::~TNFeXmlReader() = default;

bool TNFeXmlReader::LerXml() {
    const TRUVeXmlNode* raiz =
        abrirDocumento(*this, FNFe, "TNFe", QStringLiteral("Arquivo xml da Nfe não carregado."))->Root();
    const TRUVeXmlNode* nfe = raiz;
    const QString ns = QLatin1String(talvex::nfe::layout::Namespace);
    if (raiz &&
        (raiz->LocalName() == QLatin1String("nfeProc") || raiz->LocalName() == QLatin1String("procNFe"))) {
        nfe = documentoDoEnvelope(raiz, "NFe", ns);
        // A protocol alone is no document: reading it would make an NF-e of zeros.
        if (!nfe)
            throw ERUVeException(
                QStringLiteral("Arquivo xml incorreto: o documento processado (%1) não contém "
                               "o grupo NFe.")
                    .arg(raiz->LocalName()));
    }
    const GrupoInfLido inf = lerGrupoInf(nfe, "infNFe", ns, {"NFe"}, {});
    FNFe->infNFe.ID = inf.id;
    FVersao = talvex::dfe::versaoLayout(inf.versao);
    // FVersao counts in hundredths: 400 becomes 4.0 in the model.
    FNFe->infNFe.Versao = FVersao / 100.0;

    // The protocol is a sibling of NFe under the envelope, so there is one to look for only when
    // the root is not the document itself.
    if (raiz != nfe)
        LerProtNFe(filho(raiz, "protNFe"));
    FNFe->lidoDeArquivo = true;
    FNFe->xmlLido = Arquivo;
    FNFe->documentoLido = DocumentoCompartilhado();
    LerInfNFe(inf.no);
    LerInfNFeSupl(filho(nfe, "infNFeSupl"));
    LerSignature(filho(nfe, "Signature", QString::fromLatin1(talvex::dfe::xmldsig::Namespace)),
                 FNFe->signature());
    // Taken last on purpose: before the groups are read, this snapshot would hold the key fields
    // without the file's values.
    FNFe->camposDaChaveLidos = FNFe->camposDaChave();
    return true;
}

void TNFeXmlReader::LerInfNFe(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    LerIde(filho(ANode, "ide"));
    LerEmit(filho(ANode, "emit"));
    LerAvulsa(filho(ANode, "avulsa"));
    LerDest(filho(ANode, "dest"));
    LerRetirada(filho(ANode, "retirada"));
    LerEntrega(filho(ANode, "entrega"));
    // Each element appends an entry, so a second reading into the same model would double the
    // list; det is repeated in the same way.
    for (const TRUVeXmlNode* aut : talvex::dfe::filhos(ANode, "autXML"))
        FNFe->autXML.New()->CNPJCPF =
            cnpjCpf(aut, talvex::nfe::campos::autXML::CNPJ, talvex::nfe::campos::autXML::CPF);
    for (const TRUVeXmlNode* det : talvex::dfe::filhos(ANode, "det"))
        LerDet(det);
    LerTotal(filho(ANode, "total"));
    LerTransp(filho(ANode, "transp"));
    // Gets infNFe itself, unlike its neighbours, which get one named child.
    LerCobrPag(ANode);
    LerInfIntermed(filho(ANode, "infIntermed"));
    LerInfAdic(filho(ANode, "infAdic"));
    LerExporta(filho(ANode, "exporta"));
    LerCompra(filho(ANode, "compra"));
    LerCana(filho(ANode, "cana"));
    LerInfRespTec(filho(ANode, "infRespTec"));
    LerAgropecuario(filho(ANode, "agropecuario"));
}

void TNFeXmlReader::LerInfNFeSupl(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    const QString qr = talvex::dfe::textoSemCData(ANode, talvex::nfe::campos::infNFeSupl::qrCode);
    FNFe->infNFeSupl.qrCode = qr;
    FNFe->infNFeSupl.urlChave = texto(ANode, talvex::nfe::campos::infNFeSupl::urlChave);
}
