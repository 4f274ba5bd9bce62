// The DACTE base: its defaults, the link with the CT-e component set, replaced and freed from either side,
// another kind of component refused, the line-break text, the PDF folder by the first document's kind and
// date, and the print operations failing by name until a printer overrides them.

#include "cte_xml_teste.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_dacte.h"

#include <QBuffer>

using namespace cte_teste;

namespace cte_dacte_teste {

// A component of another family.
class OutroComponente : public TRUVeDFe {
public:
    // It derives straight from TRUVeDFe and not from TRUVeCTe, so SetRUVeCTE accepts it at compile
    // time and has to refuse it at run time.
    QString GetNomeModeloDFe() override { return QStringLiteral("NFe"); }
};

} // namespace cte_dacte_teste

using namespace cte_dacte_teste;

TEST(CTeDACTE, DefaultsAndTheLinkFromEitherSide) {
    TRUVeCTeDACTEClass d;
    EXPECT_EQ(d.TipoDACTE, talvex::dfe::TRUVeTipoImpressao::tiSemGeracao);
    EXPECT_EQ(d.TamanhoPapel, TDFeTamanhoPapel::tpA4);
    EXPECT_EQ(d.PosCanhoto, TPosRecibo::prCabecalho);
    EXPECT_EQ(d.PosCanhotoLayout, TPosReciboLayout::prlPadrao);
    EXPECT_FALSE(d.ImprimirHoraSaida || d.Cancelada || d.ExibeResumoCanhoto || d.EPECEnviado ||
                 d.ImprimeDescPorc);
    // Without a linked component the break text is "|"; once linked it follows the component's
    // QuebradeLinha, ";" below.
    EXPECT_EQ(d.CaractereQuebraDeLinha(), QStringLiteral("|"));

    TRUVeCTe c;
    c.Configuracoes().WebServices().QuebradeLinha = QStringLiteral(";");
    d.SetRUVeCTE(&c);
    EXPECT_EQ(c.DACTE(), &d) << "the component points back";
    EXPECT_EQ(d.CaractereQuebraDeLinha(), QStringLiteral(";"));
    // Linking the same component again must not clear the link: a setter that unlinks the old
    // value first has to restore it.
    d.SetRUVeCTE(&c);
    EXPECT_EQ(c.DACTE(), &d);

    // A second DACTE linked from the component leaves the first one unlinked.
    TRUVeCTeDACTEClass segundo;
    c.SetDACTE(&segundo);
    EXPECT_EQ(segundo.RUVeCTE(), &c);
    EXPECT_EQ(d.RUVeCTE(), nullptr);

    OutroComponente outro;
    try {
        d.SetRUVeCTE(&outro);
        ADD_FAILURE() << "another kind of component was linked";
    } catch (const ERUVeDFeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("DACTE deve ser do tipo TRUVeCTE"));
    }
    // The link was already empty before the refused call, so this shows that the refused component
    // was not stored before the exception.
    EXPECT_EQ(d.RUVeCTE(), nullptr);

    // Freed from either side, the other keeps no dangling link.
    {
        TRUVeCTeDACTEClass efemero;
        // This replaces segundo; at the closing brace efemero is destroyed while c lives on, so
        // its destructor has to clear the pointer held by c.
        c.SetDACTE(&efemero);
        EXPECT_EQ(segundo.RUVeCTE(), nullptr);
    }
    EXPECT_EQ(c.DACTE(), nullptr);
    {
        TRUVeCTe efemero;
        // The reverse case: the component is destroyed first and must clear the pointer held by d.
        d.SetRUVeCTE(&efemero);
    }
    EXPECT_EQ(d.RUVeCTE(), nullptr);
}

TEST(CTeDACTE, PDFFolderByTheDocumentsKindAndDate) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TRUVeCTe c;
    TRUVeCTeDACTEClass d;
    EXPECT_EQ(d.SepararPathPDF(dir.path()), dir.path()) << "no component, the folder given";
    d.SetRUVeCTE(&c);
    EXPECT_EQ(d.SepararPathPDF(dir.path()), dir.path()) << "no document, the folder given";
    TArquivosConfCTe& a = c.Configuracoes().Arquivos();
    // Three settings build the path: the literal adds the kind level (CTe), the month setting adds
    // yyyyMM, and EmissaoPathCTe takes that month from the document instead of today.
    a.AdicionarLiteral = true;
    a.SetSepararPorMes(true);
    a.EmissaoPathCTe = true;
    struct Caso {
        const char* nome;
        int modelo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"CT-e OS", 67, "202604/CTeOS"},
        {"CT-e", 57, "202604/CTe"},
        {"GTV-e: no folder of its kind", 64, "202604"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TCTe doc;
        // The 202604 level needs a document dated April 2026, so another date in preencher would
        // change all three expected paths.
        preencher(doc, k.modelo, 4, TCTeTipoCTe::tcNormal);
        // cleanPath drops trailing and doubled separators, so the comparison concerns folder
        // levels and not spelling.
        const QString pasta = QDir::cleanPath(d.SepararPathPDF(dir.path(), doc));
        EXPECT_EQ(pasta, QDir(dir.path()).filePath(QLatin1String(k.esperado)));
        EXPECT_TRUE(QDir(pasta).exists());
    }
}

TEST(CTeDACTE, PrintOperationsFailByNameUntilOverridden) {
    TRUVeCTeDACTEClass d;
    QBuffer b;
    // Each row pairs the expected message with a call. The message writes DACTE where the method
    // writes DACTe, and the overload taking a stream gives the same name as the one without. The
    // buffer is never opened, since the call has to throw before printing.
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"ImprimirDACTE", [&] { d.ImprimirDACTe(); }},
        {"ImprimirDACTEPDF", [&] { d.ImprimirDACTePDF(); }},
        {"ImprimirDACTEPDF", [&] { d.ImprimirDACTePDF(&b); }},
        {"ImprimirEVENTO", [&] { d.ImprimirEVENTO(); }},
        {"ImprimirEVENTOPDF", [&] { d.ImprimirEVENTOPDF(&b); }},
        {"ImprimirINUTILIZACAO", [&] { d.ImprimirINUTILIZACAO(); }},
        {"ImprimirINUTILIZACAOPDF", [&] { d.ImprimirINUTILIZACAOPDF(); }},
    };
    for (const auto& [nome, chamar] : casos) {
        SCOPED_TRACE(nome);
        try {
            chamar();
            ADD_FAILURE() << "printed without a printer";
        } catch (const ERUVeDFeException& e) {
            EXPECT_EQ(e.Message(), QLatin1String(nome));
        }
    }
}
