// Every NF-e group described as data goes through the group writer filled to its sizes and comes back through
// the node reader field by field: a description the writer formats in a way the reader does not take back (or
// the other way round) fails here, whichever group it is in.

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfe/nfe_grupos.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_writer.h"
#include "ida_e_volta.h"
#include "platform/xml/campo.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// A value that fills the field to its maximum size where the type allows it.
QVariant amostra(const Campo& c) {
    // A negative count of decimals means the type is not a decimal number. Zero decimals therefore
    // still takes the numeric branch, and the switch below handles the other types.
    const int casas = talvex::dfe::casasDecimais(c.tipo);
    if (casas >= 0) {
        // The integer part to the size, within what a double carries exactly.
        const int inteiros = std::clamp(c.max - casas, 1, 15 - casas);
        // With max 13 and two decimals, inteiros is clamp(11, 1, 13) = 11 and the text is
        // 77777777777.33. With max 20 it stops at 13 sevens, so the whole stays at 15 significant
        // digits, which a double gives back unchanged. Without decimals the point is left out too.
        const QString texto = QString(inteiros, QLatin1Char('7')) +
                              (casas > 0 ? QLatin1Char('.') + QString(casas, QLatin1Char('3')) : QString());
        return texto.toDouble();
    }
    switch (c.tipo) {
    case T::tcInt:
    case T::tcInt64:
        // Cut at 18 digits so that the number fits a signed 64-bit integer. A text too long for
        // the type would make toLongLong return 0, and the field would no longer be exercised at
        // its size.
        return QString(std::min(c.max, 18), QLatin1Char('8')).toLongLong();
    case T::tcEsp:
        // These digits stay text, so no numeric type limits the length and the sample goes up to
        // max itself.
        return QString(c.max, QLatin1Char('5'));
    case T::tcDat:
        // Day, month and year are three different numbers, so parts read in the wrong order cannot
        // give the same date. The leap day also needs the year to be right: 2023 has no such date.
        return QDate(2024, 2, 29);
    case T::tcDatHor:
        // Hour, minute and second differ, so swapped parts show. The milliseconds are zero, so a
        // text that stops at the seconds still compares equal.
        return QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10));
    case T::tcHor:
        return QTime(13, 45, 10);
    default:
        // At least one character, because a max of 0 would otherwise give an empty text and leave
        // nothing to compare after the round trip.
        return QString(std::max(c.max, 1), QLatin1Char('X'));
    }
}

// The parameter is one described group, so the two TEST_P bodies below run once per entry of
// gruposDescritos and a failure carries the name of its group.
class NFeGruposDescritos : public testing::TestWithParam<talvex::dfe::GrupoDescrito> {};

TEST_P(NFeGruposDescritos, CadaCampoEscritoVoltaIgualNaLeitura) {
    const talvex::dfe::GrupoDescrito& grupo = GetParam();
    TNFe nfe;
    // The model stays empty: the values come from amostra, and this writer is here to serve
    // GrupoWriter and to collect the alerts checked below.
    TNFeXmlWriter w(nfe);
    talvex::dfe::GrupoWriter g(w, QString::fromLatin1(grupo.nome));
    // The fields go out in the order of the description, whose campos is an array of quantidade
    // pointers.
    for (int i = 0; i < grupo.quantidade; ++i)
        g.campo(*grupo.campos[i], amostra(*grupo.campos[i]), 1);
    // The samples sit at the maximum size, so an alert here means that the writer objects to a
    // value the description allows. The alerts are printed one per line.
    EXPECT_TRUE(w.ListaDeAlertas().isEmpty()) << qPrintable(w.ListaDeAlertas().join('\n'));

    // Read back from text, in the document's namespace, as a received file would be.
    TRUVeXmlDocument doc;
    doc.LoadFromXml(QByteArrayLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
                    g.no()->OuterXml() + QByteArrayLiteral("</NFe>"));
    // The group was wrapped in a root element, so it is looked up by name from that root and not
    // taken as the root itself.
    const TRUVeXmlNode* lido = talvex::dfe::filho(doc.Root(), grupo.nome);
    // An ASSERT leaves the test at this point, since the loop below would hand a null node to ler
    // for every field.
    ASSERT_NE(lido, nullptr);
    for (int i = 0; i < grupo.quantidade; ++i) {
        const Campo& c = *grupo.campos[i];
        SCOPED_TRACE(c.tag);
        // amostra depends on nothing but the field, so calling it again gives the value that was
        // written and no list of samples has to be kept.
        const QVariant esperado = amostra(c);
        const QVariant valor = talvex::dfe::ler(lido, c);
        const int casas = talvex::dfe::casasDecimais(c.tipo);
        // The tolerance is half a unit of the last decimal: with two decimals it is 0.005, so
        // 777.34 read for 777.33 fails while the noise of the conversion passes. Integers are
        // compared as 64-bit numbers so that the type stored in the QVariant does not matter; the
        // remaining types must be equal as QVariants.
        if (casas >= 0)
            EXPECT_NEAR(valor.toDouble(), esperado.toDouble(), std::pow(10.0, -casas) / 2);
        else if (c.tipo == T::tcInt || c.tipo == T::tcInt64)
            EXPECT_EQ(valor.toLongLong(), esperado.toLongLong());
        else
            EXPECT_EQ(valor, esperado);
    }
}

// Ids may repeat (the older layouts reuse them for the fields they replaced); a repeated tag is a copy slip.
TEST_P(NFeGruposDescritos, TagsSemRepeticaoNoGrupo) {
    const talvex::dfe::GrupoDescrito& grupo = GetParam();
    QSet<QString> tags;
    for (int i = 0; i < grupo.quantidade; ++i) {
        const Campo& c = *grupo.campos[i];
        // The set is asked before the tag is inserted at the end of the loop; in the other order
        // each tag would collide with itself. For the tags a, b, a the third one is reported.
        EXPECT_FALSE(tags.contains(c.tagTexto())) << c.tag;
        // Equal bounds are fine, as for a field that must occur exactly once; only a minimum above
        // the maximum fails.
        EXPECT_LE(c.ocorrenciasMin, c.ocorrenciasMax) << c.tag;
        // A field of fixed length has min equal to max, so equality passes here too.
        EXPECT_LE(c.min, c.max) << c.tag;
        tags.insert(c.tagTexto());
    }
}

// The two iterators come from separate calls, so gruposDescritos has to hand out the same
// container both times.
INSTANTIATE_TEST_SUITE_P(Todos, NFeGruposDescritos,
                         testing::ValuesIn(talvex::nfe::gruposDescritos().begin(),
                                           talvex::nfe::gruposDescritos().end()),
                         [](const testing::TestParamInfo<talvex::dfe::GrupoDescrito>& i) {
                             // The group name becomes the last part of the test name. GoogleTest
                             // wants these names unique and made of ASCII letters, digits or
                             // underscores, so two descriptions cannot share a nome.
                             return std::string(i.param.nome);
                         });

// Where a group stands in a document, for driving it through the document's own reader and writer. `pai` is
// the parent element (the first of that name in the document); `valores` ("tag=value ...") replace the filled
// value where the field takes a code or a number kept as text, or add a field without a description that a
// condition of the writer needs; `perdidos` are the fields the writer leaves out by a rule of its own when
// all of the group's fields are filled, with the rule.
// A group whose table serves several elements (the ICMS of each CST) names the element in `grupo`, the table
// in `tabela` and the element's fields in `campos`; the parent then holds that element alone.
struct Lugar {
    // Also the name of the test, so it must differ from row to row, even where several rows share
    // one table.
    const char* grupo;
    // Searched as a literal opening tag in the text of the fixture, so the element must exist
    // there once ajuste has been applied.
    const char* pai;
    // The pairs are split at blanks, so a value cannot contain one. Within a pair the first equals
    // sign separates tag from value.
    const char* valores;
    // Checked in both directions: a field listed here that does come back is a failure as well, so
    // the list has to follow the rules of the writer.
    const char* perdidos;
    // Read only for the message shown when a field of perdidos turns up in the output.
    const char* regra;
    // Null means that the description has the same name as the element. When set, it also makes
    // the test empty the parent before the group goes in.
    const char* tabela = nullptr;
    // Null means all fields of the description. Otherwise the order given here is the order in
    // which the fields are written into the element.
    const char* campos = nullptr;
    // Text of the document replaced before the group goes in ("from|to"), for a condition outside the group.
    const char* ajuste = nullptr;
};

// The codes the ICMS elements take besides their CST.
#define CODIGOS_ICMS                                                                                         \
    " orig=0 modBC=3 modBCST=4 motDesICMS=9 motDesICMSST=9 indDeduzDeson=1 motRedAdRem=1 UFST=SP"

// The ICMS rows join their CST or CSOSN to CODIGOS_ICMS by literal concatenation. The macro starts
// with a blank, so the first row reads "CST=00 orig=0 modBC=3" and so on. Codes that an element
// does not list in campos are dropped by the test, which lets all these rows share one macro. The
// ICMSSN rows turn CRT 3 into 1, and IPITrib and IPINT put an IPI element before PIS so that their
// parent exists.
const Lugar lugares[] = {
    {"II", "imposto", "", "", ""},
    {"PISST", "imposto", "indSomaPISST=1", "vBC pPIS",
     "quantity and rate forms exclude each other; quantity wins"},
    {"COFINSST", "imposto", "indSomaCOFINSST=1", "vBC pCOFINS",
     "quantity and rate forms exclude each other; quantity wins"},
    {"infIntermed", "infNFe", "", "", ""},
    {"compra", "infNFe", "", "", ""},
    {"exporta", "infNFe", "UFSaidaPais=SP xLocExporta=Santos", "", ""},
    {"retTransp", "transp", "cMunFG=3550308", "", ""},
    {"veicTransp", "transp", "", "", ""},
    {"ICMSTot", "total", "", "", ""},
    {"retTrib", "total", "", "", ""},
    {"IPI", "imposto", "", "clEnq", "written only before layout 4.00"},
    {"enderDest", "dest", "cMun=3550308 cPais=1058 UF=SP fone=1133334444 CEP=01001000", "", ""},
    {"dest", "infNFe", "indIEDest=1 IE=110042490114", "CNPJ CPF",
     "CNPJ, CPF and idEstrangeiro exclude each other: the foreign document written wins"},
    {"ISSQNtot", "total", "cRegTrib=1", "", ""},
    {"transporta", "transp", "IE=110042490114", "CPF", "CNPJ and CPF exclude each other"},
    {"avulsa", "infNFe", "fone=1133334444", "", ""},
    {"cana", "infNFe", "", "", ""},
    {"infAdic", "infNFe", "", "", ""},
    {"DI", "prod", "tpViaTransp=1 tpIntermedio=1 UFDesemb=SP UFTerceiro=SP", "CPF",
     "CNPJ and CPF exclude each other"},
    {"detExport", "prod", "", "", ""},
    {"rastro", "prod", "", "", ""},
    {"veicProd", "prod", "tpOp=1 condVeic=1", "", ""},
    {"med", "prod", "", "nLote qLote dFab dVal", "the batch stands in rastro from layout 4.00"},
    {"arma", "prod", "tpArma=0", "", ""},
    {"comb", "prod", "UFCons=SP cProdANP=210203001", "pMixGN", "pMixGN only before layout 4.00"},
    {"gCred", "prod", "", "", ""},
    {"vol", "transp", "", "", ""},
    {"procRef", "infAdic", "indProc=0 tpAto=08", "", ""},
    {"card", "detPag", "tpIntegra=1 tBand=01", "", ""},
    {"lacres", "vol", "", "", ""},
    {"reboque", "transp", "", "", ""},
    {"PISAliq", "PIS", "CST=01", "", "", "PIS", "CST vBC pPIS vPIS"},
    {"PISQtde", "PIS", "CST=03", "", "", "PIS", "CST qBCProd vAliqProd vPIS"},
    {"PISNT", "PIS", "CST=04", "", "", "PIS", "CST"},
    {"PISOutr", "PIS", "CST=99", "", "", "PIS", "CST vBC pPIS vPIS"},
    {"COFINSAliq", "COFINS", "CST=01", "", "", "COFINS", "CST vBC pCOFINS vCOFINS"},
    {"COFINSQtde", "COFINS", "CST=03", "", "", "COFINS", "CST qBCProd vAliqProd vCOFINS"},
    {"COFINSNT", "COFINS", "CST=06", "", "", "COFINS", "CST"},
    {"COFINSOutr", "COFINS", "CST=99", "", "", "COFINS", "CST qBCProd vAliqProd vCOFINS"},
    {"IPITrib", "IPI", "CST=50", "", "", "IPITrib", "CST vBC pIPI vIPI",
     "<PIS>|<IPI><cEnq>999</cEnq></IPI><PIS>"},
    {"IPINT", "IPI", "CST=53", "", "", "IPITrib", "CST", "<PIS>|<IPI><cEnq>999</cEnq></IPI><PIS>"},
    {"ICMS00", "ICMS", "CST=00" CODIGOS_ICMS, "", "", "ICMS", "orig CST modBC vBC pICMS vICMS pFCP vFCP"},
    {"ICMS02", "ICMS", "CST=02" CODIGOS_ICMS, "", "", "ICMS", "orig CST qBCMono adRemICMS vICMSMono"},
    {"ICMS10", "ICMS", "CST=10" CODIGOS_ICMS, "", "", "ICMS",
     "orig CST modBC vBC pICMS vICMS vBCFCP pFCP vFCP modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST "
     "pFCPST vFCPST vICMSSTDeson motDesICMSST"},
    {"ICMS15", "ICMS", "CST=15" CODIGOS_ICMS, "", "", "ICMS",
     "orig CST qBCMono adRemICMS vICMSMono qBCMonoReten adRemICMSReten vICMSMonoReten pRedAdRem motRedAdRem"},
    {"ICMS20", "ICMS", "CST=20" CODIGOS_ICMS, "", "", "ICMS",
     "orig CST modBC pRedBC vBC pICMS vICMS vBCFCP pFCP vFCP vICMSDeson motDesICMS indDeduzDeson"},
    {"ICMS30", "ICMS", "CST=30" CODIGOS_ICMS, "", "", "ICMS",
     "orig CST modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST vICMSDeson motDesICMS "
     "indDeduzDeson"},
    {"ICMS40", "ICMS", "CST=40" CODIGOS_ICMS, "", "", "ICMS", "orig CST vICMSDeson motDesICMS indDeduzDeson"},
    {"ICMS51", "ICMS", "CST=51" CODIGOS_ICMS, "", "", "ICMS",
     "orig CST modBC pRedBC cBenefRBC vBC pICMS vICMSOp pDif vICMSDif vICMS vBCFCP pFCP vFCP pFCPDif vFCPDif "
     "vFCPEfet"},
    {"ICMS53", "ICMS", "CST=53" CODIGOS_ICMS, "", "", "ICMS",
     "orig CST qBCMono adRemICMS vICMSMonoOp pDif vICMSMonoDif vICMSMono"},
    {"ICMS60", "ICMS", "CST=60" CODIGOS_ICMS, "", "", "ICMS",
     "orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet pRedBCEfet vBCEfet "
     "pICMSEfet vICMSEfet"},
    {"ICMS61", "ICMS", "CST=61" CODIGOS_ICMS, "", "", "ICMS",
     "orig CST qBCMonoRet adRemICMSRet vICMSMonoRet"},
    {"ICMS70", "ICMS", "CST=70" CODIGOS_ICMS, "", "", "ICMS",
     "orig CST modBC pRedBC vBC pICMS vICMS vBCFCP pFCP vFCP modBCST pMVAST pRedBCST vBCST pICMSST vICMSST "
     "vBCFCPST pFCPST vFCPST vICMSDeson motDesICMS indDeduzDeson vICMSSTDeson motDesICMSST"},
    // These two write the added-value margin (and the shared group its reduction) with two decimals.
    {"ICMS90", "ICMS", "CST=90 pMVAST=77.33" CODIGOS_ICMS, "", "", "ICMS",
     "orig CST modBC vBC pRedBC pICMS vICMS vBCFCP pFCP vFCP modBCST pMVAST pRedBCST vBCST pICMSST vICMSST "
     "vBCFCPST pFCPST vFCPST vICMSDeson motDesICMS indDeduzDeson vICMSSTDeson motDesICMSST"},
    {"ICMSPart", "ICMS", "CST=10 pMVAST=77.33 pRedBC=77.33" CODIGOS_ICMS, "", "", "ICMS",
     "orig CST modBC vBC pRedBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST "
     "vFCPST pBCOp UFST"},
    {"ICMSST", "ICMS", "CST=41" CODIGOS_ICMS, "", "", "ICMS",
     "orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet vBCSTDest vICMSSTDest "
     "pRedBCEfet vBCEfet pICMSEfet vICMSEfet"},
    {"ICMSSN101", "ICMS", "CSOSN=101" CODIGOS_ICMS, "", "", "ICMS", "orig CSOSN pCredSN vCredICMSSN",
     "<CRT>3</CRT>|<CRT>1</CRT>"},
    {"ICMSSN102", "ICMS", "CSOSN=102" CODIGOS_ICMS, "", "", "ICMS", "orig CSOSN",
     "<CRT>3</CRT>|<CRT>1</CRT>"},
    {"ICMSSN201", "ICMS", "CSOSN=201" CODIGOS_ICMS, "", "", "ICMS",
     "orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST pCredSN vCredICMSSN",
     "<CRT>3</CRT>|<CRT>1</CRT>"},
    {"ICMSSN202", "ICMS", "CSOSN=202" CODIGOS_ICMS, "", "", "ICMS",
     "orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST",
     "<CRT>3</CRT>|<CRT>1</CRT>"},
    {"ICMSSN500", "ICMS", "CSOSN=500" CODIGOS_ICMS, "", "", "ICMS",
     "orig CSOSN vBCSTRet pST vICMSSubstituto vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet pRedBCEfet vBCEfet "
     "pICMSEfet vICMSEfet",
     "<CRT>3</CRT>|<CRT>1</CRT>"},
    {"ICMSSN900", "ICMS", "CSOSN=900" CODIGOS_ICMS, "", "", "ICMS",
     "orig CSOSN modBC vBC pRedBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST "
     "vFCPST pCredSN vCredICMSSN",
     "<CRT>3</CRT>|<CRT>1</CRT>"},
};

// Groups with no place of their own in a minimal document, and why.
const std::pair<const char*, const char*> semLugar[] = {
    {"emit", "the issuer's CNPJ or CPF is written from one model field, whichever the document kind needs"},
    {"retirada", "CNPJ and CPF exclude each other; the writer replaces city and state of foreign addresses"},
    {"infRespTec", "the writer computes the CSRT hash from the writer's settings"},
    {"autXML", "CNPJ and CPF exclude each other, and the group repeats inside infNFe"},
    {"obsCont", "repeats inside infAdic, and stands once in the item's obsItem"},
    {"obsFisco", "repeats inside infAdic, and stands once in the item's obsItem"},
    {"gIBSCBSMono", "written only with the reform groups in force"},
    {"infNFeSupl", "the QR code and the address come from the NFC-e settings"},
    {"infProt", "the authority's protocol, written inside nfeProc from the procNFe record"},
    {"enderEmit", "the writer replaces city and state of foreign addresses"},
    {"total", "a container; its groups have rows of their own"},
    {"guiaTransito", "needs the agricultural group around it"},
    {"defensivo", "needs the agricultural group around it"},
    {"transp", "a container; its groups have rows of their own"},
    {"forDia", "repeats inside cana"},
    {"deduc", "repeats inside cana"},
    {"fat", "needs cobr around it"},
    {"dup", "repeats inside cobr"},
    {"pag", "its fields stand inside detPag by layout version"},
    {"ide", "the key and the check digit are computed from it"},
    {"refNF", "inside NFref"},
    {"refNFP", "inside NFref"},
    {"refECF", "inside NFref"},
    {"gCompraGov", "written only with the reform groups in force"},
    {"gPagAntecipado", "written only with the reform groups in force"},
    {"det", "a container; its groups have rows of their own"},
    {"prod", "the product's choices (GTIN, specific groups) are conditions of the writer"},
    {"adi", "repeats inside DI"},
    {"exportInd", "inside detExport"},
    {"CIDE", "inside comb"},
    {"encerrante", "inside comb"},
    {"origComb", "inside comb"},
    {"ICMSComb", "inside comb"},
    {"ICMSInter", "inside comb"},
    {"ICMSCons", "inside comb"},
    {"imposto", "a container; its groups have rows of their own"},
    {"ICMSUFDest", "written only with an interstate consumer"},
    {"ISSQN", "puts the item on the service path, which changes the whole imposto"},
    {"impostoDevol", "its IPI is a group of its own"},
    {"IPIDevol", "inside impostoDevol"},
    {"IBSCBS", "the reform groups are written by the reform's own conditions"},
    {"gIBSCBS", "the reform groups are written by the reform's own conditions"},
    {"gTribRegular", "the reform groups are written by the reform's own conditions"},
    {"gMonoPadrao", "the reform groups are written by the reform's own conditions"},
    {"gMonoReten", "the reform groups are written by the reform's own conditions"},
    {"gMonoRet", "the reform groups are written by the reform's own conditions"},
    {"gMonoDif", "the reform groups are written by the reform's own conditions"},
    {"gTransfCred", "the reform groups are written by the reform's own conditions"},
    {"gAjusteCompet", "the reform groups are written by the reform's own conditions"},
    {"gEstornoCred", "the reform groups are written by the reform's own conditions"},
    {"gCredPresOper", "the reform groups are written by the reform's own conditions"},
    {"gCredPresIBSZFM", "the reform groups are written by the reform's own conditions"},
    {"gTribCompraGov", "the reform groups are written by the reform's own conditions"},
    {"IBSCBSTot", "the reform totals are written by the reform's own conditions"},
    {"gIBSUF", "the reform groups are written by the reform's own conditions"},
    {"gIBSMun", "the reform groups are written by the reform's own conditions"},
    {"gCBS", "the reform groups are written by the reform's own conditions"},
    {"gDif", "the reform groups are written by the reform's own conditions"},
    {"gDevTrib", "the reform groups are written by the reform's own conditions"},
    {"gRed", "the reform groups are written by the reform's own conditions"},
    {"gCredPres", "the reform groups are written by the reform's own conditions"},
    {"gIBSTot", "the reform totals are written by the reform's own conditions"},
    {"gIBSUFTot", "the reform totals are written by the reform's own conditions"},
    {"gIBSMunTot", "the reform totals are written by the reform's own conditions"},
    {"gCBSTot", "the reform totals are written by the reform's own conditions"},
    {"gMonoTot", "the reform totals are written by the reform's own conditions"},
    {"IS", "the reform groups are written by the reform's own conditions"},
    {"ISTot", "the reform totals are written by the reform's own conditions"},
    {"DFeReferenciado", "the writer checks the referenced key"},
};

// Finds a description by exact, case-sensitive name. The result points into the container of
// gruposDescritos, so it is usable only while that container lives; an unknown name gives null.
const talvex::dfe::GrupoDescrito* descrito(const char* nome) {
    for (const auto& g : talvex::nfe::gruposDescritos())
        if (qstrcmp(g.nome, nome) == 0)
            return &g;
    return nullptr;
}

// The leaf elements that are direct children of a group; its sub-groups have rows of their own.
std::map<QString, QString> camposDiretos(const TRUVeXmlNode* g) {
    // Keyed by tag, so of two leaves with the same tag the later one stays. The test uses this one
    // function for what goes in and for what comes out, which keeps both sides comparable.
    std::map<QString, QString> r;
    for (const auto& f : g->Childrens()) {
        if (f->NodeType() != TRUVeXmlNodeType::ntElement)
            continue;
        // Text inside a leaf is a child node too, so having children does not make a sub-group;
        // only an element among them does.
        bool temFilhos = false;
        for (const auto& n : f->Childrens())
            temFilhos = temFilhos || n->NodeType() == TRUVeXmlNodeType::ntElement;
        // An empty leaf is still entered, with an empty text, so its presence counts in the
        // comparison.
        if (!temFilhos)
            r[f->LocalName()] = f->Content().trimmed();
    }
    return r;
}

TEST(NFeGruposNoDocumento, TodoGrupoDescritoTemLugarOuRazao) {
    for (const auto& g : talvex::nfe::gruposDescritos()) {
        // Counts where the group is accounted for: 0 means that a newly described group has
        // neither a row nor a reason, 2 that it stands in both lists or twice in semLugar.
        int vezes = 0;
        for (const Lugar& l : lugares)
            if (qstrcmp(l.tabela ? l.tabela : l.grupo, g.nome) == 0) {
                // Set to 1 and not added up. The IPITrib table, for instance, serves the rows
                // IPITrib and IPINT and would otherwise count 2.
                vezes = 1; // a table may serve several elements
                break;
            }
        // Here each match adds one, so a reason entered twice for the same group is reported.
        for (const auto& [nome, razao] : semLugar)
            vezes += qstrcmp(nome, g.nome) == 0;
        EXPECT_EQ(vezes, 1) << g.nome;
    }
}

// The parameter is one row of lugares. Its members point to string literals, so copying the row is
// enough to keep it valid.
class NFeGruposNoDocumento : public testing::TestWithParam<Lugar> {};

// The filled group placed in a real document goes through the document's reader into the model and through
// the writer out again: every field that went in comes out with its value, and nothing comes out that did not
// go in.
TEST_P(NFeGruposNoDocumento, LeituraEEscritaDoDocumentoGuardamCadaCampo) {
    const Lugar& l = GetParam();
    const talvex::dfe::GrupoDescrito* grupo = descrito(l.tabela ? l.tabela : l.grupo);
    // A row naming a table that is not described ends here, before the pointer is used to collect
    // the fields.
    ASSERT_NE(grupo, nullptr) << l.grupo;
    // With campos null the text is empty and, as empty parts are skipped, so is the list.
    const QStringList soEstes = QString::fromLatin1(l.campos).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    TNFe vazia;
    TNFeXmlWriter w(vazia);
    talvex::dfe::GrupoWriter g(w, QString::fromLatin1(l.grupo));
    std::map<QString, QString> valores;
    // "CST=10 pMVAST=77.33" becomes the entries CST with 10 and pMVAST with 77.33. Entries are
    // removed as they are used, and what is left over decides what happens further down.
    for (const QString& par : QString::fromLatin1(l.valores).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        valores[par.section(QLatin1Char('='), 0, 0)] = par.section(QLatin1Char('='), 1);
    // Starts with every field of the description; a row with campos replaces the list by its own
    // selection in its own order.
    std::vector<const Campo*> campos(grupo->campos, grupo->campos + grupo->quantidade);
    if (l.campos) {
        campos.clear();
        for (const QString& tag : soEstes)
            for (int i = 0; i < grupo->quantidade; ++i)
                if (grupo->campos[i]->tagTexto() == tag)
                    campos.push_back(grupo->campos[i]);
        // A tag that the table does not have adds nothing to campos, so the counts differ and the
        // row is rejected instead of testing fewer fields than it names.
        ASSERT_EQ(int(campos.size()), int(soEstes.size())) << l.grupo << ": a field is not in " << l.tabela;
    }
    for (const Campo* campo : campos) {
        const Campo& c = *campo;
        // A value given in the row wins over the sample. It is erased once written, otherwise the
        // loop that adds the leftovers would put the same tag into the group a second time.
        const auto v = valores.find(c.tagTexto());
        g.campo(c, v != valores.end() ? QVariant(v->second) : amostra(c), 1);
        if (v != valores.end())
            valores.erase(v);
    }
    // The codes a table's elements do not all carry.
    if (l.campos)
        for (auto it = valores.begin(); it != valores.end();)
            it = soEstes.contains(it->first) ? std::next(it) : valores.erase(it);
    QString xmlGrupo = QString::fromUtf8(g.no()->OuterXml());
    // What remains are fields without a description. They go in as text just before the last
    // closing tag, which is that of the group itself.
    for (const auto& [tag, valor] : valores)
        xmlGrupo.insert(xmlGrupo.lastIndexOf(QLatin1String("</")),
                        QStringLiteral("<%1>%2</%1>").arg(tag, valor));
    TRUVeXmlDocument grupoDoc;
    grupoDoc.LoadFromXml(xmlGrupo.toUtf8());
    // The expected values are taken from the parsed text and not from the samples, so they have
    // the form the group writer gave them and include the fields added by hand.
    const std::map<QString, QString> entrou = camposDiretos(grupoDoc.Root());

    // The white space between tags is removed first, because the steps below look for literal
    // pieces of text and the expression that removes the old group does not match across line
    // breaks.
    QString doc = nfe_teste::semEspacos(QString::fromUtf8(nfe_teste::fixture("nfe_4.0.xml")));
    // Has to come before the parent is located: for IPITrib the replacement creates the IPI
    // parent, and any replacement can shift the positions. It applies to each occurrence of the
    // text in the document.
    if (l.ajuste) {
        const QStringList troca = QString::fromLatin1(l.ajuste).split(QLatin1Char('|'));
        // A text that is not found would leave the condition unset, and the failure would then
        // show up far from its cause.
        ASSERT_TRUE(doc.contains(troca[0])) << l.ajuste;
        doc.replace(troca[0], troca[1]);
    }
    const QString nome = QString::fromLatin1(l.grupo), pai = QString::fromLatin1(l.pai);
    // The tag is matched up to its closing bracket or, failing that, up to a blank for an element
    // with attributes such as infNFe. Searching for the bare beginning would find ICMSTot for ICMS
    // or detPag for det.
    const qsizetype ini = doc.indexOf(QLatin1Char('<') + pai + QLatin1Char('>')) >= 0
                              ? doc.indexOf(QLatin1Char('<') + pai + QLatin1Char('>'))
                              : doc.indexOf(QLatin1Char('<') + pai + QLatin1Char(' '));
    ASSERT_GE(ini, 0) << l.pai;
    const qsizetype fim = doc.indexOf(QStringLiteral("</") + pai + QLatin1Char('>'), ini);
    // Holds the opening tag and the content but not the closing tag, which stays at position fim
    // for the reassembly below.
    QString dentro = doc.mid(ini, fim - ini);
    // An element from a shared table must stand alone, so the parent starts again from its opening
    // tag. Otherwise only earlier copies of the group go; the inverted greediness ends each match
    // at the nearest closing tag, so two copies do not take along what stands between them.
    if (l.tabela)
        dentro = QLatin1Char('<') + pai + QLatin1Char('>');
    else
        dentro.remove(QRegularExpression(QStringLiteral("<%1>.*</%1>").arg(nome),
                                         QRegularExpression::InvertedGreedinessOption));
    // The group becomes the last child of its parent, whatever its usual position. Both positions
    // refer to the text before this assignment: with ini 100 and fim 300 the first 100 characters
    // stay and the rest resumes at the closing tag.
    doc = doc.left(ini) + dentro + xmlGrupo + doc.mid(fim);

    TNFe nfe;
    nfe_teste::ler(nfe, doc.toUtf8());
    TNFeXmlWriter escritor(nfe);
    // The XML has to be generated before its text is taken from the writer for parsing.
    escritor.GerarXml();
    TRUVeXmlDocument saida;
    saida.LoadFromXml(nfe_teste::xml(escritor).toUtf8());
    // Finds the first element of that name in document order, the counterpart of the first match
    // that was filled above.
    const TRUVeXmlNode* p = nfe_teste::procurar(saida.Root(), pai);
    ASSERT_NE(p, nullptr) << l.pai;
    const TRUVeXmlNode* volta = talvex::dfe::filho(p, l.grupo);
    // Stops here if the whole group is gone, which gives one message instead of one for each
    // field.
    ASSERT_NE(volta, nullptr) << l.grupo << " lost on the way";
    const std::map<QString, QString> saiu = camposDiretos(volta);
    const QStringList perdidos = QString::fromLatin1(l.perdidos).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const auto& [tag, valor] : entrou) {
        if (perdidos.contains(tag)) {
            // For PISST this expects vBC and pPIS to be absent. If the writer begins to keep them,
            // the message quotes the rule and the row has to be changed.
            EXPECT_FALSE(saiu.count(tag)) << l.grupo << "/" << qPrintable(tag) << " now kept: " << l.regra;
            continue;
        }
        const auto s = saiu.find(tag);
        if (s == saiu.end())
            ADD_FAILURE() << l.grupo << "/" << qPrintable(tag) << " lost";
        else
            EXPECT_TRUE(nfe_teste::mesmoValor(s->second, valor))
                << l.grupo << "/" << qPrintable(tag) << ": " << qPrintable(valor) << " -> "
                << qPrintable(s->second);
    }
    // The reverse direction: a field the writer adds by itself, for example a default, is not in
    // entrou and fails here.
    for (const auto& [tag, valor] : saiu)
        EXPECT_TRUE(entrou.count(tag))
            << l.grupo << "/" << qPrintable(tag) << " invented: " << qPrintable(valor);
}

// Named after the element and not the table, since the name ICMS would repeat over many rows.
INSTANTIATE_TEST_SUITE_P(Lugares, NFeGruposNoDocumento, testing::ValuesIn(lugares),
                         [](const testing::TestParamInfo<Lugar>& i) { return std::string(i.param.grupo); });

} // namespace
