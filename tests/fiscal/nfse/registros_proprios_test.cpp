// A fixed-width record bound to the note: each member written by its type (text, amount rounded half away
// from zero, count, date), a condition and a hook by name, read back from a line; a name nobody gives and a
// text the provider refuses stop the record, naming the file's line.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_issbarueri.h"
#include "fiscal/nfse/registro_proprio.h"
#include "platform/base/registro_posicional.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using talvex::base::CnabKind;
using talvex::base::CnabRecordLayout;
namespace pv = talvex::nfse::providers;

namespace {

// The seven fields tile columns 1 to 40 without a gap (1+10+8+4+8+5+4), so changing one width
// means moving every start after it and the total of 40.
const CnabRecordLayout& linhaTeste() {
    // A field gives its name, first column counted from 1, width and kind. The 2 on "valor" is its
    // count of decimals, written without a separator: 10.13 fills eight columns as 00001013.
    static const CnabRecordLayout l("T (teste)", 40,
                                    {{"tipo", 1, 1, CnabKind::Constant, 0, "T"},
                                     {"nome", 2, 10, CnabKind::Alpha},
                                     {"valor", 12, 8, CnabKind::Amount, 2},
                                     {"pais", 20, 4, CnabKind::Count},
                                     {"data", 24, 8, CnabKind::DateYmd8},
                                     {"motivo", 32, 5, CnabKind::Alpha},
                                     {"codigo", 37, 4, CnabKind::Alpha}});
    return l;
}

// Each name must match a field of linhaTeste. After it come the member's accessor, a hook's name,
// a conversion's name, a condition's name and the row's line, the number that error messages print
// after "teste.registros:". The unary plus turns a captureless lambda into the plain function
// pointer that the table stores.
const registro::Campo kCampos[] = {
    {"nome", +[](TNFSe& x, void*) { return leiaute::ref(x.Tomador.RazaoSocial); }, nullptr, nullptr, nullptr,
     2},
    {"valor", +[](TNFSe& x, void*) { return leiaute::ref(x.Servico.Valores.ValorServicos); }, nullptr,
     nullptr, nullptr, 3},
    {"pais", +[](TNFSe& x, void*) { return leiaute::ref(x.Servico.CodigoPais); }, nullptr, nullptr, nullptr,
     4},
    {"data", +[](TNFSe& x, void*) { return leiaute::ref(x.DataEmissao); }, nullptr, nullptr, nullptr, 5},
    {"motivo", +[](TNFSe& x, void*) { return leiaute::ref(x.MotivoCancelamento); }, nullptr, nullptr,
     "cancelado", 6},
    {"codigo", nullptr, "codigo", nullptr, nullptr, 7},
};
// The layout is given as a function, so it is built on first use and not during static
// initialization. The final 6 is the length of kCampos and has to follow it when a row is added or
// dropped.
const registro::Registro kTeste{"teste", "teste.registros", &linhaTeste, kCampos, 6};

// A date in a text field, through the shared conversion.
const CnabRecordLayout& linhaData() {
    // The date field is declared Alpha here, so the layout sees eight characters of text. Turning
    // them into a date is left to the "aaaammdd" conversion named in kCamposData.
    static const CnabRecordLayout l(
        "D (data)", 9, {{"tipo", 1, 1, CnabKind::Constant, 0, "D"}, {"data", 2, 8, CnabKind::Alpha}});
    return l;
}
const registro::Campo kCamposData[] = {
    {"data", +[](TNFSe& x, void*) { return leiaute::ref(x.DataEmissao); }, nullptr, "aaaammdd", nullptr, 2}};
const registro::Registro kData{"data", "data.registros", &linhaData, kCamposData, 1};

// Supplies the two names that kCampos leaves open, "cancelado" and "codigo". Returned by value, so
// a test can add its own hooks without affecting another.
registro::Ganchos ganchos() {
    registro::Ganchos g;
    g.condicao("cancelado",
               [](const registro::Contexto& c) {
                   return c.nota.StatusRps == RUVeNFSeXConversao::TStatusRPS::srCancelado;
               })
        .valor(
            "codigo",
            [](const registro::Contexto& c, talvex::base::CnabRecordWriter& w, const char* id) {
                registro::texto(c, w, id, c.nota.CodigoVerificacao);
            },
            [](const registro::Contexto& c, const talvex::base::CnabRecordReader& r, const char* id) {
                // The context is const but its note is still writable, which is how a reading hook
                // stores its result. Trimming drops the padding of the fixed-width field.
                c.nota.CodigoVerificacao = r.trimmed(id);
            });
    return g;
}

} // namespace

class RegistrosProprios : public CidadeDoProvedor {
protected:
    void SetUp() override {
        // The base fixture is set up first, because montar then builds the provider on top of it.
        // GoogleTest repeats this for every test, so no provider state carries over.
        CidadeDoProvedor::SetUp();
        provedor = montar<pv::TRUVeNFSeProviderISSBarueri>(QStringLiteral("TRUVeNFSeProviderISSBarueri"),
                                                           QStringLiteral("nfse"));
    }
    // The hooks are a parameter so that a test can leave them out or add a check. "RPS 1" is the
    // key that reaches hooks as c.chave and so appears in their messages.
    QString escrito(TNFSe& n, const registro::Ganchos& g) {
        auto w = provedor->InstanciarGravadorXml(n);
        return registro::escrever(kTeste, *w, *provedor, n, g, QStringLiteral("RPS 1"));
    }
    // Reads into a new note, so whatever differs from a default note came from the line. It always
    // uses the full ganchos(), even for a line written with others.
    TNFSe lido(const QString& linha) {
        TNFSe n;
        auto r = provedor->InstanciarLeitorXml(n);
        registro::ler(kTeste, *r, *provedor, linha, 1, n, ganchos());
        return n;
    }
    std::shared_ptr<pv::TRUVeNFSeProviderISSBarueri> provedor;
};

TEST_F(RegistrosProprios, MembersWrittenByTheirTypeAndReadBack) {
    TNFSe n;
    n.Tomador.RazaoSocial = QStringLiteral("Ana");
    // Half a cent: away from zero, not to the even cent.
    n.Servico.Valores.ValorServicos = *DecimalExato::deTexto(u"10.125");
    n.Servico.CodigoPais = 76;
    n.DataEmissao = QDateTime(QDate(2026, 3, 5), QTime(14, 30));
    // The reason is filled in but the status is not srCancelado, so "cancelado" fails and the five
    // columns of "motivo" must come out blank.
    n.MotivoCancelamento = QStringLiteral("Erro");
    n.CodigoVerificacao = QStringLiteral("AB12");
    const QString linha = escrito(n, ganchos());
    // By columns: "T", "Ana" padded to ten, 00001013 for 10.125 rounded to 10.13, 0076, 20260305,
    // five blanks for the skipped reason, then "AB12" from the hook.
    EXPECT_EQ(linha, QStringLiteral("TAna       00001013007620260305     AB12"));

    // A longer line is read up to the record's length; a field the condition left blank reads empty.
    const TNFSe l = lido(linha + QStringLiteral("resto"));
    EXPECT_EQ(l.Tomador.RazaoSocial, QStringLiteral("Ana"));
    EXPECT_EQ(l.Servico.Valores.ValorServicos.texto(2), QStringLiteral("10.13"));
    EXPECT_EQ(l.Servico.CodigoPais, 76);
    // The record holds a day without a time, so the 14:30 that was written comes back as midnight.
    EXPECT_EQ(l.DataEmissao, QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    EXPECT_TRUE(l.MotivoCancelamento.isEmpty());
    EXPECT_EQ(l.CodigoVerificacao, QStringLiteral("AB12"));

    // No date written, none read.
    TNFSe semData;
    EXPECT_FALSE(lido(escrito(semData, ganchos())).DataEmissao.isValid());
}

TEST_F(RegistrosProprios, ANameNobodyGivesOrARefusedTextStopsTheRecord) {
    const registro::Ganchos vazios;
    // Names are listed in row order as file, line and name, all at once, so a table can be checked
    // before any record is written.
    EXPECT_EQ(registro::nomesSemDono(kTeste, vazios),
              QStringList({QStringLiteral("teste.registros:6: cancelado"),
                           QStringLiteral("teste.registros:7: codigo")}));
    EXPECT_TRUE(registro::nomesSemDono(kTeste, ganchos()).isEmpty());
    TNFSe n;
    try {
        escrito(n, vazios);
        ADD_FAILURE() << "escrito sem os ganchos";
    } catch (const ERUVeNFSeException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("teste.registros:6"))) << e.Message().toStdString();
    }

    registro::Ganchos g = ganchos();
    // The check receives the layout's name, the field's name and the text about to be written. It
    // refuses the text by throwing, and the exception reaches the caller of escrever unchanged.
    g.conferencia([](const registro::Contexto& c, const char* reg, const char* id, const QString& v) {
        if (v.contains(QChar(0x20AC)))
            throw ERUVeNFSeException(
                QStringLiteral("%1 %2 %3: %4").arg(c.chave, QLatin1String(reg), QLatin1String(id), v));
    });
    n.Tomador.RazaoSocial = QStringLiteral("Loja \u20AC");
    try {
        escrito(n, g);
        ADD_FAILURE() << "texto recusado escrito";
    } catch (const ERUVeNFSeException& e) {
        // The record appears as "T (teste)", the name given to the layout, and not as "teste", the
        // name given to kTeste.
        EXPECT_EQ(e.Message(), QStringLiteral("RPS 1 T (teste) nome: Loja \u20AC"));
    }
}

TEST_F(RegistrosProprios, ADateAsTextWrittenAndReadStrictly) {
    TNFSe n;
    auto w = provedor->InstanciarGravadorXml(n);
    // Empty hooks are enough here: "aaaammdd" is a shared conversion, so the provider need not
    // supply it.
    const registro::Ganchos g;
    EXPECT_EQ(registro::escrever(kData, *w, *provedor, n, g), QStringLiteral("D        "));
    n.DataEmissao = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
    EXPECT_EQ(registro::escrever(kData, *w, *provedor, n, g), QStringLiteral("D20260305"));

    auto r = provedor->InstanciarLeitorXml(n);
    // The note still holds the date set above, so this also shows that a blank field clears the
    // member and does not leave the old value.
    registro::ler(kData, *r, *provedor, QStringLiteral("D        "), 3, n, g);
    EXPECT_FALSE(n.DataEmissao.isValid());
    // A damaged date is an error, unlike a blank one: the "x" among the digits throws and does not
    // quietly give an invalid date.
    EXPECT_THROW(registro::ler(kData, *r, *provedor, QStringLiteral("D2026x305"), 3, n, g),
                 talvex::base::ECampoPosicionalInvalido);
}

namespace {

// A file's value records, of the service item, told apart by their code: "IR" read into the item and the
// note both, "VT" the item's total.
const CnabRecordLayout& linhaValor() {
    static const CnabRecordLayout l("V (valor)", 11,
                                    {{"tipo", 1, 1, CnabKind::Constant, 0, "V"},
                                     {"codigo", 2, 2, CnabKind::Alpha},
                                     {"valor", 4, 8, CnabKind::Amount, 2}});
    return l;
}
const CnabRecordLayout& linhaIr() {
    // Built from linhaValor with "codigo" replaced by a constant at the same columns. The other
    // fields are inherited, so a change to the base layout reaches both derived records.
    static const CnabRecordLayout l("V (IR)", linhaValor(), {{"codigo", 2, 2, CnabKind::Constant, 0, "IR"}});
    return l;
}
const CnabRecordLayout& linhaTotal() {
    static const CnabRecordLayout l("V (total)", linhaValor(),
                                    {{"codigo", 2, 2, CnabKind::Constant, 0, "VT"}});
    return l;
}
// The accessors receive the list's element as an untyped pointer. It must really point to a
// TItemServicoCollectionItem and not be null, as nothing here can check either.
TItemServicoCollectionItem& itemDe(void* i) {
    return *static_cast<TItemServicoCollectionItem*>(i);
}
// Two rows share the field "valor". The closing true marks the second as read but not written: the
// amount written comes from the item, while a line read fills the item and the note's total.
const registro::Campo kCamposIr[] = {
    {"valor", +[](TNFSe&, void* i) { return leiaute::ref(itemDe(i).ValorIRRF); }, nullptr, nullptr, nullptr,
     2},
    {"valor", +[](TNFSe& x, void*) { return leiaute::ref(x.Servico.Valores.ValorIr); }, nullptr, nullptr,
     nullptr, 2, true},
};
// The item's total written only above ten.
const registro::Campo kCamposTotal[] = {
    {"valor", +[](TNFSe&, void* i) { return leiaute::ref(itemDe(i).ValorTotal); }, nullptr, nullptr, nullptr,
     4, false, +[](TNFSe&, void* i) { return itemDe(i).ValorTotal > 10; }}};
// The condition looks at the note's ValorIr, not at the item's ValorIRRF that gets written.
// "Servico.ItemServico" names the list whose element the record needs.
const registro::Registro kIr{"ir",
                             "teste.registros",
                             &linhaIr,
                             kCamposIr,
                             2,
                             nullptr,
                             +[](TNFSe& x, void*) { return x.Servico.Valores.ValorIr > 0; },
                             "Servico.ItemServico"};
// Two conditions work at different levels: "cancelado" decides whether the line exists, while the
// one in kCamposTotal decides whether its amount is filled.
const registro::Registro kTotal{"total", "teste.registros", &linhaTotal, kCamposTotal,
                                1,       "cancelado",       nullptr,     "Servico.ItemServico"};
const registro::Registro* const kValores[] = {&kIr, &kTotal};
// Parallel to kValores: the code at an index selects the record at the same index, so both arrays
// must keep the same order and length.
const char* const kCodigos[] = {"IR", "VT"};
const registro::Registros kSequencia{"valores", "teste.registros", kValores, 2, "codigo", kCodigos, 9};

} // namespace

// A record is written only when its condition holds (over members, or the provider's by name), the
// second member of a field never; a line is read by the record of its code, into both members.
TEST_F(RegistrosProprios, ASequenceWritesWhatHoldsAndReadsEachLineByItsCode) {
    TNFSe n;
    TItemServicoCollectionItem& item = *n.Servico.ItemServico.New();
    auto w = provedor->InstanciarGravadorXml(n);
    const registro::Ganchos g = ganchos();
    // Nothing holds yet: ValorIr is zero and the note is not cancelled, so the result is an empty
    // list and not a list of blank lines.
    EXPECT_TRUE(registro::escrever(kSequencia, *w, *provedor, n, g, QString(), &item).isEmpty());
    n.Servico.Valores.ValorIr = 12.5;
    item.ValorIRRF = 3;
    item.ValorTotal = 40;
    // The amount is the item's 3, not the note's 12.5, which shows that the second row is not
    // written. The total of 40 is absent because the note is not cancelled yet.
    EXPECT_EQ(registro::escrever(kSequencia, *w, *provedor, n, g, QString(), &item),
              QStringList({QStringLiteral("VIR00000300")}));
    n.StatusRps = RUVeNFSeXConversao::TStatusRPS::srCancelado;
    EXPECT_EQ(registro::escrever(kSequencia, *w, *provedor, n, g, QString(), &item),
              QStringList({QStringLiteral("VIR00000300"), QStringLiteral("VVT00004000")}));
    item.ValorTotal = 5;
    // With a total of 5 the line is still written, since the note is cancelled, but its amount is
    // zeros because 5 is not above ten.
    EXPECT_EQ(registro::escrever(kSequencia, *w, *provedor, n, g, QString(), &item).value(1),
              QStringLiteral("VVT00000000"));
    EXPECT_THROW(registro::escrever(kSequencia, *w, *provedor, n, registro::Ganchos(), QString(), &item),
                 ERUVeNFSeException);

    TNFSe l;
    TItemServicoCollectionItem& lido = *l.Servico.ItemServico.New();
    auto r = provedor->InstanciarLeitorXml(l);
    // The record that matched is returned as its address, so the caller can tell which kind of
    // line it was. Writing conditions do not apply to reading: the new note's ValorIr is still
    // zero here, yet the line is accepted.
    EXPECT_EQ(registro::ler(kSequencia, *r, *provedor, QStringLiteral("VIR00000700"), 2, l, g, &lido), &kIr);
    EXPECT_DOUBLE_EQ(lido.ValorIRRF, 7);
    EXPECT_DOUBLE_EQ(l.Servico.Valores.ValorIr, 7);
    EXPECT_EQ(registro::ler(kSequencia, *r, *provedor, QStringLiteral("VVT00000500"), 3, l, g, &lido),
              &kTotal);
    EXPECT_DOUBLE_EQ(lido.ValorTotal, 5);
    // The "VT" line leaves alone what the "IR" line gave, so successive lines build up the same
    // item.
    EXPECT_DOUBLE_EQ(lido.ValorIRRF, 7);
}

// A code no record has is the provider's to tell (else refused), and a record of the list's element
// refuses a line without it; each names the line and the key's positions.
TEST_F(RegistrosProprios, AnUnknownCodeOrAMissingElementIsToldNamingTheLine) {
    TNFSe l;
    TItemServicoCollectionItem& item = *l.Servico.ItemServico.New();
    auto r = provedor->InstanciarLeitorXml(l);
    QStringList ditos;
    registro::Ganchos g = ganchos();
    // The hook keeps a reference to ditos, which must therefore outlive g.
    g.desconhecido([&ditos](const registro::Contexto& c, const QString& campo, const QString& codigo) {
        ditos << QStringLiteral("%1 %2 %3").arg(c.linha).arg(campo, codigo);
    });
    // Once the hook has taken the unknown code, reading returns null instead of throwing, and the
    // item stays untouched.
    EXPECT_EQ(registro::ler(kSequencia, *r, *provedor, QStringLiteral("VXX00000700"), 4, l, g, &item),
              nullptr);
    EXPECT_EQ(ditos, QStringList({QStringLiteral("4 codigo (posições 2 a 3) XX")}));
    EXPECT_DOUBLE_EQ(item.ValorIRRF, 0);
    EXPECT_DOUBLE_EQ(item.ValorTotal, 0);

    // Both cases read the same line with the unknown code XX. With a null element the complaint is
    // about the missing element, so that check wins over the one on the code.
    const std::pair<const char*, void*> casos[] = {{"não é um código conhecido", &item},
                                                   {"vem antes de qualquer elemento", nullptr}};
    for (const auto& [motivo, elemento] : casos) {
        SCOPED_TRACE(motivo);
        try {
            // These hooks have no desconhecido, so the unknown code has nobody to take it and is
            // refused.
            registro::ler(kSequencia, *r, *provedor, QStringLiteral("VXX00000700"), 5, l, ganchos(),
                          elemento);
            ADD_FAILURE() << "lido";
        } catch (const talvex::base::ECampoPosicionalInvalido& e) {
            const QString m = QString::fromUtf8(e.what());
            EXPECT_TRUE(m.startsWith(QStringLiteral("Linha 5, campo codigo (posições 2 a 3)"))) << e.what();
            EXPECT_TRUE(m.contains(QString::fromUtf8(motivo))) << e.what();
        }
    }
}

// A text of the row instead of a member, the other one when its condition does not hold; never read.
TEST_F(RegistrosProprios, ATextOfTheRowByItsCondition) {
    // With no accessor or hook, the row writes "SIM" when the condition holds and "NAO" when it
    // does not, so the field is not left blank.
    static const registro::Campo campos[] = {{"data", nullptr, nullptr, nullptr, nullptr, 2, false,
                                              +[](TNFSe& x, void*) { return x.Servico.Valores.ValorIr > 0; },
                                              "SIM", "NAO"}};
    const registro::Registro texto{"texto", "texto.registros", &linhaData, campos, 1};
    TNFSe n;
    auto w = provedor->InstanciarGravadorXml(n);
    EXPECT_EQ(registro::escrever(texto, *w, *provedor, n, ganchos()), QStringLiteral("DNAO     "));
    n.Servico.Valores.ValorIr = 1;
    EXPECT_EQ(registro::escrever(texto, *w, *provedor, n, ganchos()), QStringLiteral("DSIM     "));
    auto r = provedor->InstanciarLeitorXml(n);
    // Reading "SIM" has no member to fill: the row is skipped and the note keeps the ValorIr set
    // above.
    registro::ler(texto, *r, *provedor, QStringLiteral("DSIM     "), 1, n, ganchos());
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIr, 1);
}
