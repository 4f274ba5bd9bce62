/*
 * Builds the NF-e XML tree from the bound TNFe. GerarXml first derives the number formats from the
 * layout version and settles the access key, then assembles infNFe, the optional supplement, the
 * signature and the protocol, and finally reconciles the tree with the original when the document
 * was read from outside. The model is not just read: the key step writes ID, cDV and cNF back into
 * it. FVersao and the format members are shared by the group writers, so they must be set before
 * any group is generated.
 */
#include "fiscal/nfe/nfe_writer.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/campos_supl.h"
#include "fiscal/nfe/nfe_fidelidade.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "fiscal/nfe/nfe_proc.h"
#include "platform/xml/xml_util.h"

using T = TRUVeTipoCampo;

TNFeXmlWriter::TNFeXmlWriter(TNFe& AOwner) : FNFe(&AOwner) {}

TNFeXmlWriter::~TNFeXmlWriter() = default;

QString TNFeXmlWriter::ObterNomeArquivo() {
    return talvex::dfe::onlyDigits(FNFe->infNFe.ID) + QStringLiteral("-nfe.xml");
}

QString TNFeXmlWriter::dataHoraComOffset(const QDateTime& momento) const {
    return talvex::nfe::dataHoraComOffset(momento, FNFe->Ide.cUF);
}

void TNFeXmlWriter::append(TRUVeXmlNode* parent, Node child) {
    parent->AppendChild(std::move(child));
}

void TNFeXmlWriter::append(TRUVeXmlNode* parent, Nodes children) {
    for (Node& c : children)
        parent->AppendChild(std::move(c));
}

bool TNFeXmlWriter::GerarXml() {
    // The writer can run more than once, so the flag and the alerts of the previous run are
    // dropped first.
    FpGerarGrupoIBSCBSTot = false;
    ListaDeAlertas().clear();
    FVersao = talvex::dfe::versaoLayout(FNFe->infNFe.Versao);
    const int versao = FVersao;
    // Versions are compared as whole numbers. 400 gives tcDe4 and tcDe10, 200 gives tcDe2 and
    // tcDe10, and 110 gives tcDe2 and tcDe4.
    FpUsar_tcDe4 = versao >= 310;
    FormatoValor4ou2 = FpUsar_tcDe4 ? T::tcDe4 : T::tcDe2;
    FormatoValor10ou4 = versao >= 200 ? T::tcDe10 : T::tcDe4;

    // Must come before the tree is built: infNFe takes its identifier from infNFe.ID, and the
    // signature reference below is made from the digits of the same field.
    gerarChave();

    montarDocumento(
        {QLatin1String(talvex::nfe::layout::Namespace), QStringLiteral("NFe"), QStringLiteral("nfeProc")},
        !FNFe->procNFe().nProt.isEmpty(),
        [this](TRUVeXmlNode* nfe) {
            append(nfe, GerarInfNFe());
            if (!FNFe->infNFeSupl.qrCode.isEmpty())
                append(nfe, GerarInfNFeSupl());
        },
        FNFe->signature(), QStringLiteral("#NFe") + talvex::dfe::onlyDigits(FNFe->infNFe.ID),
        [this] { return GerarProtNFe(); });
    // Mended on the tree itself: no round of text and parse for the whole document.
    if (FNFe->lidoDeArquivo && FNFe->documentoLido)
        Document().AlterarArvore([&](_xmlDoc* d) {
            talvex::nfe::manterComoLido(d, FNFe->documentoLido->xmlDocInternal(), ListaDeAlertas());
        });
    else if (FNFe->lidoDeArquivo && !FNFe->xmlLido.isEmpty())
        Document().AlterarArvore(
            [&](_xmlDoc* d) { talvex::nfe::manterComoLido(d, FNFe->xmlLido, ListaDeAlertas()); });
    return false;
}

void TNFeXmlWriter::gerarChave() {
    TIde& ide = FNFe->Ide;
    // The CNPJ of the Avulsa group, when filled, takes the issuer's place in the key.
    const QString documento = FNFe->Avulsa.CNPJ.isEmpty() ? FNFe->Emit.CNPJCPF : FNFe->Avulsa.CNPJ;
    const int tpEmis = RUVeDFeConversao::TpEmisToStr(ide.tpEmis).toInt();
    const auto dosCampos = [&] {
        return talvex::nfe::gerarChaveAcesso(ide.cUF, ide.dEmi.date(), documento, ide.serie, ide.nNF, tpEmis,
                                             ide.cNF, ide.modelo);
    };
    // A document read from outside keeps the key it was authorised under.
    if (FNFe->lidoDeArquivo &&
        talvex::dfe::manterChaveLida({QStringLiteral("NFe"), QStringLiteral("infNFe")}, ListaDeAlertas(),
                                     FNFe->infNFe.ID, FpChaveNFe, ide.cDV, dosCampos, [this](const QString&) {
                                         return talvex::dfe::camposDaChaveAlterados(*FNFe);
                                     }))
        return;
    // Saved now because ide.cNF is overwritten with the code found in the key a few lines below.
    const int codigoPedido = ide.cNF;
    FpChaveNFe = dosCampos();
    FNFe->infNFe.ID = QStringLiteral("NFe") + FpChaveNFe;
    // The key has 44 digits and ends in its check digit. The eight digits of cNF follow 35 others:
    // 2 of state, 4 of year and month, 14 of document, 2 of model, 3 of series, 9 of number and 1
    // of emission type. Text such as 00001234 becomes 1234.
    ide.cDV = FNFe->infNFe.ID.right(1).toInt();
    ide.cNF = FpChaveNFe.mid(35, 8).toInt();
    // A zero code asked for with -2 stays asked for, so that writing again keeps the same key.
    if (ide.cNF == 0 && codigoPedido < -1)
        ide.cNF = codigoPedido;
}

// The layout's schema is a sequence, so the order of these calls is part of the format; moving a
// group makes the document invalid even when its content is right.
TNFeXmlWriter::Node TNFeXmlWriter::GerarInfNFe() {
    TNFe& n = *FNFe;
    Node inf = grupoDeInformacoes(QStringLiteral("infNFe"), n.infNFe.ID);
    TRUVeXmlNode* p = inf.get();
    append(p, GerarIde());
    append(p, GerarEmit());
    if (!n.Avulsa.CNPJ.trimmed().isEmpty())
        append(p, GerarAvulsa());
    // A model 65 document may leave the recipient out, and does so when it has no document number,
    // no foreign identifier and no EX state. Other models get the group even when those fields are
    // empty.
    if (!n.Dest.CNPJCPF.isEmpty() || !n.Dest.idEstrangeiro.isEmpty() ||
        n.Dest.EnderDest.UF == QLatin1String("EX") || n.Ide.modelo != 65)
        append(p, GerarDest());
    if (!n.Retirada.xLgr.trimmed().isEmpty())
        append(p, GerarRetirada());
    if (!n.Entrega.xLgr.trimmed().isEmpty())
        append(p, GerarEntrega());
    append(p, GerarAutXML());
    append(p, GerarDet());
    append(p, GerarTotal());
    append(p, GerarTransp());
    append(p, GerarCobr());
    const int versao = FVersao;
    // From 400 on, payment is written for both models; from 300 up to 399, just when the model is
    // not 55. So 310 with model 65 has the group and 310 with model 55 has not.
    if (versao >= 400 || (versao >= 300 && n.Ide.modelo != 55))
        append(p, GerarPag());
    append(p, GerarInfIntermed());
    append(p, GerarInfAdic());
    append(p, GerarExporta());
    append(p, GerarCompra());
    append(p, GerarCana());
    if (versao >= 400)
        append(p, GerarInfRespTec());
    append(p, GerarAgropecuario());
    return inf;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarInfNFeSupl() {
    const TinfNFeSupl& s = FNFe->infNFeSupl;
    Node supl = CreateElement(QStringLiteral("infNFeSupl"));
    // A consultation address with its parameters goes as text; any other content as a CDATA section.
    const QString qr = s.qrCode.contains(QLatin1String("?p="))
                           ? s.qrCode
                           : QStringLiteral("<![CDATA[") + s.qrCode + QStringLiteral("]]>");
    append(supl.get(), talvex::dfe::escreverCampo(*this, talvex::nfe::campos::infNFeSupl::qrCode, qr));
    if (FVersao >= 400)
        append(supl.get(),
               talvex::dfe::escreverCampo(*this, talvex::nfe::campos::infNFeSupl::urlChave, s.urlChave));
    return supl;
}

// The first three arguments are references, so the caller's values are changed in place. A country
// code of 0 or 1058 counts as domestic; any other sets the foreign flag.
void TNFeXmlWriter::AjustarMunicipioUF(int& cMun, QString& xMun, QString& UF, int cPais) {
    RUVeDFeUtil::NormatizarMunicipio(cMun, xMun, UF, cPais != 0 && cPais != 1058,
                                     Opcoes().NormatizarMunicipios, Opcoes().PathArquivoMunicipios, true);
}
