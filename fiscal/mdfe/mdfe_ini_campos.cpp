/*
 * Ties the keys of the INI form to the members of the model and holds the conversions their values
 * pass through. Each table is a list of fields built by a lambda or a small function; those built
 * on tabelasDoForm are entered there under the layout group they mirror, and tabelasDescritas
 * hands the descriptions to the schema check. On writing, gravarCampos takes each field's text
 * from the model and sends it through escapar. On reading, lerCampos asks lerValor for the decoded
 * text or the default, and the field converts that into its member. A new key therefore needs one
 * entry in its table, and both directions follow.
 */
#include "fiscal/mdfe/mdfe_ini_campos.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/entrada_texto.h"

#include <cmath>

namespace talvex::mdfe::ini {

namespace L = RUVeDFeConversao;
namespace M = RUVeMDFeConversao;

// ---- value forms

bool lerInteiro(const QString& s, int& v) {
    // Surrounding blanks are dropped before the prefix is looked for, so " 0x1F " is still taken
    // as hexadecimal.
    const QString t = s.trimmed();
    bool ok = false;
    // "0x1F" loses its prefix and "1F" in base 16 gives 31. A bare "0x" leaves an empty text,
    // which is no number and gives false, as does a value too large for an int. On false v has
    // been set to 0, so a caller that wants a default has to put it in again, as inteiro() does.
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toInt(&ok, 16);
    else
        v = t.toInt(&ok, 10);
    return ok;
}

// 1234.5 becomes "1234.5" and leaves as "1234,5". No thousands separator is put in, and the result
// does not depend on the locale of the machine.
QString decimalParaTexto(double v) {
    // Infinity and NaN have no decimal form a reader could take back, so they are written like
    // zero.
    if (v == 0 || !std::isfinite(v))
        return QStringLiteral("0");
    // Shortest form that reads back to the same value, with the Brazilian decimal comma.
    QString t = QString::number(v, 'g', 15);
    // The 'g' form turns to an exponent for very small and very large numbers. 0.00001 comes as
    // "1e-05", is redone as "0.000010" and ends as "0,00001". With six decimals, 0.0000001 becomes
    // "0.000000" and ends as "0".
    if (t.contains(QLatin1Char('e')))
        t = QString::number(v, 'f', 6);
    // Zeros are cut only behind a decimal point. Without this test 100 would shrink to "1".
    if (t.contains(QLatin1Char('.'))) {
        // The loop stops at the point at the latest, so zeros of the whole part are never reached:
        // "100.000000" becomes "100." and then loses its point below.
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// A time of 14:30:00 is written behind the date in 24-hour form. The fields are taken from d as it
// stands, with no conversion to another zone.
QString dataParaTexto(const QDateTime& d) {
    if (!d.isValid())
        return QString();
    // Midnight counts as "no time given", so members that hold only a day, such as dVenc or dVoo,
    // come out without a row of zeros.
    if (d.time() == QTime(0, 0))
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    return d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// The INI form is split by lines, so a raw line break in a value would end it early and turn the
// rest into a line of its own. lerValor undoes these escapes.
QString escapar(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // The backslash test keeps text that merely looks like an escape. A value holding the four
        // characters \x41 is written as \x5Cx41 and reads back as the same four characters; left
        // alone, it would be read as "A". A backslash that starts no escape is passed through.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || talvex::dfe::iniciaEscapeHexa(s, i))
            r += talvex::dfe::escapeHexa(c.unicode());
        else
            r += c;
    }
    return r;
}

QString lerValor(TCustomIniFile& ini, const QString& secao, const QString& chave, const QString& padrao) {
    // Tells an absent key from an empty one; the form never writes a raw control character, so only a
    // hand-made value of exactly these two could be taken for absent.
    static const QString ausente = QStringLiteral("\x01\x02");
    const QString v = ini.ReadString(secao, chave, ausente);
    // Only text from the file is decoded; the default is returned as it is. A key that is present
    // but empty gives the empty text and not the default, so "mod=" leaves the model number empty,
    // while a missing mod gives "58".
    return v == ausente ? padrao : talvex::dfe::desescaparHexa(v);
}

// ---- the tables

// The table as the schema check sees it.
template <class T> TabelaDescrita descrever(const char* grupo, const Campos<T>& c) {
    // The group name is kept as a bare pointer, so it has to be a literal or something else that
    // outlives the description.
    TabelaDescrita t{grupo, {}, {}};
    for (const CampoIni<T>& f : c) {
        // An empty element name marks a key that has no counterpart in the layout; it is read and
        // written as usual but kept from the check. A null one passes on and stands for the key's
        // own name.
        if (f.elemento && !*f.elemento)
            continue;
        // Both lists grow together, so the form at an index belongs to the element at the same
        // index. Skipping a field must leave both untouched.
        t.elementos << f.elementoTexto();
        t.formas.push_back(f.forma);
    }
    return t;
}

namespace {
// Has to stand above the tables. Objects of one source file are constructed in the order they are
// defined, and each table is given this list in its constructor.
TabelasDoArquivo<TabelaDescrita> tabelasDoForm;
} // namespace

// cUF and tpEmis have a null default, which sends lerCampos to the function its caller supplies;
// without one, an absent cUF becomes 0. The other defaults are fixed here. tpAmb and cDV are
// members of TIde that this table does not carry.
const TabelaDeCampos<TIde> camposIde(tabelasDoForm, "ide", [] {
    // A number's default serves twice: for an absent key and for a text that is no number, so both
    // a missing serie and "serie=abc" give 1. A code's default serves only the absent key and goes
    // through the same conversion as a text from the file.
    return Campos<TIde>{
        inteiro("cUF", &TIde::cUF, nullptr),
        codigo("tpEmit", &TIde::tpEmit, &M::TpEmitenteToStr, &M::StrToTpEmitente, "1"),
        texto("mod", &TIde::modelo, "58"),
        inteiro("serie", &TIde::serie, "1"),
        inteiro("nMDF", &TIde::nMDF),
        inteiro("cMDF", &TIde::cMDF),
        codigo("modal", &TIde::modal, &M::ModalMDFeToStr, &M::StrToModalMDFe, "1"),
        data("dhEmi", &TIde::dhEmi),
        codigo("tpEmis", &TIde::tpEmis, &L::TpEmisToStr, &L::StrToTpEmis, nullptr),
        codigo("procEmi", &TIde::procEmi, &L::ProcEmiToStr, &L::StrToProcEmi, "0"),
        texto("verProc", &TIde::verProc, "RUVeMDFe"),
        texto("UFIni", &TIde::UFIni),
        texto("UFFim", &TIde::UFFim),
        data("dhIniViagem", &TIde::dhIniViagem),
        codigo("tpTransp", &TIde::tpTransp, &M::TTransportadorToStr, &M::StrToTTransportador, "1"),
        codigo("indCanalVerde", &TIde::indCanalVerde, &L::TIndicadorToStr, &L::StrToTIndicador, "0"),
        codigo("indCarregaPosterior", &TIde::indCarregaPosterior, &L::TIndicadorToStr, &L::StrToTIndicador,
               "0"),
    };
});

// The group name is the one the layout uses, since the schema check finds the group by it; the C++
// type may be called differently.
const TabelaDeCampos<TinfMunCarregaCollectionItem> camposCarrega(tabelasDoForm, "infMunCarrega", [] {
    using T = TinfMunCarregaCollectionItem;
    return Campos<T>{inteiro("cMunCarrega", &T::cMunCarrega), texto("xMunCarrega", &T::xMunCarrega)};
});

const TabelaDeCampos<TinfPercursoCollectionItem> camposPercurso(tabelasDoForm, "infPercurso", [] {
    return Campos<TinfPercursoCollectionItem>{texto("UFPer", &TinfPercursoCollectionItem::UFPer)};
});

// CNPJCPF is written under CNPJ and read from either key: code of the sections.
const TabelaDeCampos<Temit> camposEmit(tabelasDoForm, "emit", [] {
    return Campos<Temit>{texto("IE", &Temit::IE), texto("xNome", &Temit::xNome),
                         texto("xFant", &Temit::xFant)};
});

// The explicit <T> is needed for inherited members. The address of such a member has the type of
// the class that declares it, so deduction would give a field of that base class, which does not
// fit a list of fields of T. Members declared in TenderEmit itself need no help.
const TabelaDeCampos<TenderEmit> camposEnderEmit(tabelasDoForm, "enderEmit", [] {
    using T = TenderEmit;
    // The street's members are the frame's; the table is the address's own.
    return Campos<T>{texto<T>("xLgr", &T::xLgr),   texto<T>("nro", &T::nro),
                     texto<T>("xCpl", &T::xCpl),   texto<T>("xBairro", &T::xBairro),
                     inteiro<T>("cMun", &T::cMun), texto<T>("xMun", &T::xMun),
                     inteiro("CEP", &T::CEP),      texto("UF", &T::UF),
                     texto("fone", &T::fone),      texto("email", &T::email)};
});

const TabelaDeCampos<Trodo> camposRodo(tabelasDoForm, "rodo",
                                       [] { return Campos<Trodo>{texto("codAgPorto", &Trodo::codAgPorto)}; });

const TabelaDeCampos<TinfANTT> camposInfANTT(tabelasDoForm, "infANTT", [] {
    return Campos<TinfANTT>{texto("RNTRC", &TinfANTT::RNTRC)};
});

// The last argument of CNPJCPF is the element name for the schema check. The key takes either
// document, while the layout has an element for each, and CNPJ stands for the pair. Reading and
// writing use the key alone. The other tables with a CNPJCPF key do the same.
const TabelaDeCampos<TinfCIOTCollectionItem> camposCIOT(tabelasDoForm, "infCIOT", [] {
    using T = TinfCIOTCollectionItem;
    return Campos<T>{texto("CIOT", &T::CIOT), texto("CNPJCPF", &T::CNPJCPF, "", "CNPJ")};
});

// This code has no default of its own, so when the key is absent the member takes whatever the
// conversion gives for an empty text.
const TabelaDeCampos<TvalePed> camposValePed(tabelasDoForm, "valePed", [] {
    return Campos<TvalePed>{
        codigo("categCombVeic", &TvalePed::categCombVeic, &M::categCombVeicToStr, &M::StrTocategCombVeic)};
});

// vValePed accepts an empty value as 0, but any other text that is no number raises an error that
// names this key and its section. Whole numbers are more lenient and fall back to their default.
const TabelaDeCampos<TdispCollectionItem> camposDisp(tabelasDoForm, "disp", [] {
    using T = TdispCollectionItem;
    return Campos<T>{texto("CNPJForn", &T::CNPJForn), texto("CNPJPg", &T::CNPJPg),
                     texto("nCompra", &T::nCompra), decimal("vValePed", &T::vValePed),
                     codigo("tpValePed", &T::tpValePed, &M::tpValePedToStr, &M::StrTotpValePed)};
});

const TabelaDeCampos<TinfContratanteCollectionItem> camposContratante(tabelasDoForm, "infContratante", [] {
    using T = TinfContratanteCollectionItem;
    return Campos<T>{texto("CNPJCPF", &T::CNPJCPF, "", "CNPJ"), texto("idEstrangeiro", &T::idEstrangeiro),
                     texto("xNome", &T::xNome)};
});

const TabelaDeCampos<TinfContrato> camposContrato(tabelasDoForm, "infContrato", [] {
    return Campos<TinfContrato>{texto("NroContrato", &TinfContrato::NroContrato),
                                decimal("vContratoGlobal", &TinfContrato::vContratoGlobal)};
});

// Holds only the payment's own values. Its components, instalments and bank data are separate
// types with tables of their own below.
const TabelaDeCampos<TinfPagCollectionItem> camposPag(tabelasDoForm, "infPag", [] {
    using T = TinfPagCollectionItem;
    return Campos<T>{
        texto("xNome", &T::xNome),
        texto("idEstrangeiro", &T::idEstrangeiro),
        texto("CNPJCPF", &T::CNPJCPF, "", "CNPJ"),
        decimal("vContrato", &T::vContrato),
        codigo("indAltoDesemp", &T::indAltoDesemp, &M::indAltoDesempToStr, &M::StrToindAltoDesemp),
        codigo("indPag", &T::indPag, &M::TIndPagToStr, &M::StrToTIndPag, "0"),
        decimal("vAdiant", &T::vAdiant),
        codigo("indAntecipaAdiant", &T::indAntecipaAdiant, &L::TIndicadorToStr, &L::StrToTIndicador, "0"),
        codigo("tpAntecip", &T::tpAntecip, &M::tpAntecipToStr, &M::StrTotpAntecip),
    };
});

// A code's default is text in the spelling the conversion expects. "01" is handed over with its
// zero, so shortening it to "1" would be a different text.
const TabelaDeCampos<TCompCollectionItem> camposComp(tabelasDoForm, "Comp", [] {
    using T = TCompCollectionItem;
    return Campos<T>{codigo("tpComp", &T::tpComp, &M::TCompToStr, &M::StrToTComp, "01"),
                     decimal("vComp", &T::vComp), texto("xComp", &T::xComp)};
});

// An instalment without nParcela is read as number 1; the table does not count, so two sections
// that both lack the key both give 1.
const TabelaDeCampos<TInfPrazoCollectionItem> camposPrazo(tabelasDoForm, "infPrazo", [] {
    using T = TInfPrazoCollectionItem;
    return Campos<T>{inteiro("nParcela", &T::nParcela, "1"), data("dVenc", &T::dVenc),
                     decimal("vParcela", &T::vParcela)};
});

// Bank and agency codes are text so that leading zeros survive: "001" stays "001", where an int
// would give back "1".
const TabelaDeCampos<TinfBanc> camposBanc(tabelasDoForm, "infBanc", [] {
    using T = TinfBanc;
    return Campos<T>{texto("PIX", &T::PIX), texto("CNPJIPEF", &T::CNPJIPEF), texto("codBanco", &T::codBanco),
                     texto("codAgencia", &T::codAgencia)};
});

// tara, capKG and capM3 are whole numbers. A text with decimals such as "7,5" is no int and falls
// back to 0.
const TabelaDeCampos<TveicTracao> camposVeicTracao(tabelasDoForm, "veicTracao", [] {
    using T = TveicTracao;
    return Campos<T>{texto("cInt", &T::cInt),
                     texto("placa", &T::placa),
                     texto("RENAVAM", &T::RENAVAM),
                     inteiro("tara", &T::tara),
                     inteiro("capKG", &T::capKG),
                     inteiro("capM3", &T::capM3),
                     codigo("tpRod", &T::tpRod, &L::TpRodToStr, &L::StrToTpRod, "01"),
                     codigo("tpCar", &T::tpCar, &L::TpCarToStr, &L::StrToTpCar, "00"),
                     texto("UF", &T::UF)};
});

// The same keys as the tractor's, less tpRod. The two vehicles are unrelated types to the field
// helpers, so a key meant for both has to be entered in both tables.
const TabelaDeCampos<TveicReboqueCollectionItem> camposReboque(tabelasDoForm, "veicReboque", [] {
    using T = TveicReboqueCollectionItem;
    return Campos<T>{texto("cInt", &T::cInt),
                     texto("placa", &T::placa),
                     texto("RENAVAM", &T::RENAVAM),
                     inteiro("tara", &T::tara),
                     inteiro("capKG", &T::capKG),
                     inteiro("capM3", &T::capM3),
                     codigo("tpCar", &T::tpCar, &L::TpCarToStr, &L::StrToTpCar, "00"),
                     texto("UF", &T::UF)};
});

namespace {
// Builds the owner's fields for both kinds of vehicle, which differ only in the default of IE. The
// pointer ie is stored in the field and not copied, so callers must pass a string literal or other
// text that lives as long as the table.
Campos<Tprop> camposProp(const char* ie) {
    using T = Tprop;
    // The key UFProp mirrors the element UF. The vehicle tables already use the key UF for the
    // vehicle itself, and the separate name keeps the two apart.
    return {texto("CNPJCPF", &T::CNPJCPF, "", "CNPJ"),
            texto("RNTRC", &T::RNTRC),
            texto("xNome", &T::xNome),
            texto("IE", &T::IE, ie),
            texto("UFProp", &T::UF, "", "UF"),
            codigo("tpProp", &T::tpProp, &L::TpPropToStr, &L::StrToTpProp, "0")};
}
} // namespace

// The only one of the two owner tables that is entered for the schema check. An absent IE becomes
// "ISENTO"; an IE that is present but empty stays empty.
const TabelaDeCampos<Tprop> camposPropTracao(tabelasDoForm, "prop", [] { return camposProp("ISENTO"); });

// Built at the first call and not entered in tabelasDoForm: its elements are the same as those of
// camposPropTracao, so a second description would only repeat the first.
const Campos<Tprop>& camposPropReboque() {
    static const Campos<Tprop> c = camposProp("");
    return c;
}

const TabelaDeCampos<TcondutorCollectionItem> camposCondutor(tabelasDoForm, "condutor", [] {
    using T = TcondutorCollectionItem;
    return Campos<T>{texto("CPF", &T::CPF), texto("xNome", &T::xNome)};
});

// One table serves the seals of four layout groups, so it is entered under all four names. A key
// added here is expected of each of these groups.
const TabelaDeCampos<TlacresCollectionItem>
    camposLacre(tabelasDoForm, {"lacRodo", "lacUnidTransp", "lacUnidCarga", "lacres"}, [] {
        return Campos<TlacresCollectionItem>{texto("nLacre", &TlacresCollectionItem::nLacre)};
    });

const TabelaDeCampos<Taereo> camposAereo(tabelasDoForm, "aereo", [] {
    using T = Taereo;
    return Campos<T>{texto("nac", &T::nac),         texto("matr", &T::matr),       texto("nVoo", &T::nVoo),
                     texto("cAerEmb", &T::cAerEmb), texto("cAerDes", &T::cAerDes), data("dVoo", &T::dVoo)};
});

// CNPJAgeNav is read and written like the rest; its empty element name only takes it out of the
// description. The key nViag fills the member nViagem, so a search for one name misses the other.
const TabelaDeCampos<Taquav> camposAquav(tabelasDoForm, "aquav", [] {
    using T = Taquav;
    return Campos<T>{
        // The agency's CNPJ, qCT and qNF belong to the earlier layout, whose schemas are not shipped.
        texto("CNPJAgeNav", &T::CNPJAgeNav, "", ""),
        texto("irin", &T::irin),
        texto("tpEmb", &T::tpEmb),
        texto("cEmbar", &T::cEmbar),
        texto("xEmbar", &T::xEmbar),
        texto("nViag", &T::nViagem),
        texto("cPrtEmb", &T::cPrtEmb),
        texto("cPrtDest", &T::cPrtDest),
        texto("prtTrans", &T::prtTrans),
        codigo("tpNav", &T::tpNav, &L::TpNavegacaoToStr, &L::StrToTpNavegacao, "0"),
        texto("MMSI", &T::MMSI)};
});

const TabelaDeCampos<TinfTermCarregCollectionItem> camposTermCarreg(tabelasDoForm, "infTermCarreg", [] {
    using T = TinfTermCarregCollectionItem;
    return Campos<T>{texto("cTermCarreg", &T::cTermCarreg), texto("xTermCarreg", &T::xTermCarreg)};
});

const TabelaDeCampos<TinfTermDescarregCollectionItem>
    camposTermDescarreg(tabelasDoForm, "infTermDescarreg", [] {
        using T = TinfTermDescarregCollectionItem;
        return Campos<T>{texto("cTermDescarreg", &T::cTermDescarreg),
                         texto("xTermDescarreg", &T::xTermDescarreg)};
    });

const TabelaDeCampos<TinfEmbCombCollectionItem> camposEmbComb(tabelasDoForm, "infEmbComb", [] {
    using T = TinfEmbCombCollectionItem;
    return Campos<T>{texto("cEmbComb", &T::cEmbComb), texto("xBalsa", &T::xBalsa)};
});

// The empty unit uses the same conversion pair as the loaded one in camposUnidCarga, so a change
// to those codes reaches both tables.
const TabelaDeCampos<TinfUnidCargaVaziaCollectionItem>
    camposUnidCargaVazia(tabelasDoForm, "infUnidCargaVazia", [] {
        using T = TinfUnidCargaVaziaCollectionItem;
        return Campos<T>{
            texto("idUnidCargaVazia", &T::idUnidCargaVazia),
            codigo("tpUnidCargaVazia", &T::tpUnidCargaVazia, &L::UnidCargaToStr, &L::StrToUnidCarga, "1")};
    });

// Shares its conversion pair with camposUnidTransp in the same way.
const TabelaDeCampos<TinfUnidTranspVaziaCollectionItem>
    camposUnidTranspVazia(tabelasDoForm, "infUnidTranspVazia", [] {
        using T = TinfUnidTranspVaziaCollectionItem;
        return Campos<T>{texto("idUnidTranspVazia", &T::idUnidTranspVazia),
                         codigo("tpUnidTranspVazia", &T::tpUnidTranspVazia, &L::UnidTranspToStr,
                                &L::StrToUnidTransp, "1")};
    });

// The group is "trem", though the type is Tferrov. qVag is carried as a key of its own; nothing in
// this table derives it from the number of wagons.
const TabelaDeCampos<Tferrov> camposFerrov(tabelasDoForm, "trem", [] {
    using T = Tferrov;
    return Campos<T>{texto("xPref", &T::xPref), data("dhTrem", &T::dhTrem), texto("xOri", &T::xOri),
                     texto("xDest", &T::xDest), inteiro("qVag", &T::qVag)};
});

// serie is text here, while the serie of ide is a whole number: "001" stays "001" for a wagon and
// becomes 1 for the manifest.
const TabelaDeCampos<TvagCollectionItem> camposVag(tabelasDoForm, "vag", [] {
    using T = TvagCollectionItem;
    return Campos<T>{texto("serie", &T::serie), inteiro("nVag", &T::nVag),     inteiro("nSeq", &T::nSeq),
                     decimal("TU", &T::TU),     decimal("pesoBC", &T::pesoBC), decimal("pesoR", &T::pesoR),
                     texto("tpVag", &T::tpVag)};
});

const TabelaDeCampos<TinfMunDescargaCollectionItem> camposDescarga(tabelasDoForm, "infMunDescarga", [] {
    using T = TinfMunDescargaCollectionItem;
    return Campos<T>{inteiro("cMunDescarga", &T::cMunDescarga), texto("xMunDescarga", &T::xMunDescarga)};
});

// indReentrega is plain text and passes through unchanged, whatever it holds. indPrestacaoParcial
// goes through a conversion, so a text that is no code does not survive as written.
const TabelaDeCampos<TinfCTeCollectionItem> camposCTe(tabelasDoForm, "infCTe", [] {
    using T = TinfCTeCollectionItem;
    return Campos<T>{
        texto("chCTe", &T::chCTe), texto("SegCodBarra", &T::SegCodBarra),
        texto("indReentrega", &T::indReentrega),
        codigo("indPrestacaoParcial", &T::indPrestacaoParcial, &L::TIndicadorExToStr, &L::StrToTIndicadorEx)};
});

const TabelaDeCampos<TinfNFeCollectionItem> camposNFe(tabelasDoForm, "infNFe", [] {
    using T = TinfNFeCollectionItem;
    return Campos<T>{texto("chNFe", &T::chNFe), texto("SegCodBarra", &T::SegCodBarra),
                     texto("indReentrega", &T::indReentrega)};
});

const TabelaDeCampos<TinfMDFeTranspCollectionItem> camposMDFeTransp(tabelasDoForm, "infMDFeTransp", [] {
    using T = TinfMDFeTranspCollectionItem;
    return Campos<T>{texto("chMDFe", &T::chMDFe), texto("indReentrega", &T::indReentrega)};
});

// nONU and the rest are inherited members, hence the explicit <T> as in camposEnderEmit. The
// quantities qTotProd and qVolTipo are text, so they keep the digits and separators they were
// given and are not checked as numbers.
const TabelaDeCampos<TPeriCollectionItem> camposPeri(tabelasDoForm, "peri", [] {
    using T = TPeriCollectionItem;
    return Campos<T>{texto<T>("nONU", &T::nONU),           texto<T>("xNomeAE", &T::xNomeAE),
                     texto<T>("xClaRisco", &T::xClaRisco), texto<T>("grEmb", &T::grEmb),
                     texto<T>("qTotProd", &T::qTotProd),   texto<T>("qVolTipo", &T::qVolTipo)};
});

const TabelaDeCampos<TinfNFePrestParcialCollectionItem>
    camposPrestParcial(tabelasDoForm, "infNFePrestParcial", [] {
        return Campos<TinfNFePrestParcialCollectionItem>{
            texto("chNFe", &TinfNFePrestParcialCollectionItem::chNFe)};
    });

// Quantities go through the decimal form: 12.5 is written as "12,5", and a whole 12 as "12" with
// no trailing zeros.
const TabelaDeCampos<TinfEntregaParcial> camposEntregaParcial(tabelasDoForm, "infEntregaParcial", [] {
    return Campos<TinfEntregaParcial>{decimal("qtdTotal", &TinfEntregaParcial::qtdTotal),
                                      decimal("qtdParcial", &TinfEntregaParcial::qtdParcial)};
});

// qtdRat is 0 when its key is absent or empty, so the model does not show whether a share was
// given at all.
const TabelaDeCampos<TinfUnidTranspCollectionItem> camposUnidTransp(tabelasDoForm, "infUnidTransp", [] {
    using T = TinfUnidTranspCollectionItem;
    return Campos<T>{texto("idUnidTransp", &T::idUnidTransp), decimal("qtdRat", &T::qtdRat),
                     codigo("tpUnidTransp", &T::tpUnidTransp, &L::UnidTranspToStr, &L::StrToUnidTransp, "1")};
});

const TabelaDeCampos<TinfUnidCargaCollectionItem> camposUnidCarga(tabelasDoForm, "infUnidCarga", [] {
    using T = TinfUnidCargaCollectionItem;
    return Campos<T>{texto("idUnidCarga", &T::idUnidCarga), decimal("qtdRat", &T::qtdRat),
                     codigo("tpUnidCarga", &T::tpUnidCarga, &L::UnidCargaToStr, &L::StrToUnidCarga, "1")};
});

// CNPJCPF and CNPJ are two keys with two members. Since CNPJCPF is described under the element
// CNPJ, that name stands twice in this group's description, in positions two and four.
const TabelaDeCampos<TSegCollectionItem> camposSeg(tabelasDoForm, "seg", [] {
    using T = TSegCollectionItem;
    return Campos<T>{codigo("respSeg", &T::respSeg, &M::RspSegMDFeToStr, &M::StrToRspSegMDFe, "1"),
                     texto("CNPJCPF", &T::CNPJCPF, "", "CNPJ"), texto("xSeg", &T::xSeg),
                     texto("CNPJ", &T::CNPJ), texto("nApol", &T::nApol)};
});

// Not entered in tabelasDoForm, so tabelasDescritas does not list it. The list is built once, at
// the first call.
const Campos<TAverCollectionItem>& camposAver() {
    static const Campos<TAverCollectionItem> c = {texto("nAver", &TAverCollectionItem::nAver)};
    return c;
}

const TabelaDeCampos<TprodPred> camposProdPred(tabelasDoForm, "prodPred", [] {
    using T = TprodPred;
    return Campos<T>{codigo("tpCarga", &T::tpCarga, &M::TCargaToStr, &M::StrToTCarga, "01"),
                     texto("xProd", &T::xProd), texto("cEAN", &T::cEAN), texto("NCM", &T::NCM)};
});

// The coordinates keep their sign and take the decimal comma: -23.55052 is written as "-23,55052".
const TabelaDeCampos<TinfLocal> camposLocal(tabelasDoForm, "infLocalCarrega", [] {
    using T = TinfLocal;
    return Campos<T>{inteiro("CEP", &T::CEP), decimal("latitude", &T::latitude),
                     decimal("longitude", &T::longitude)};
});

// The six keys the writer gives out. Being a function with a static inside, it is ready whenever
// camposTotLeitura asks for it, whatever the order of construction. It is not entered itself; the
// reading table describes the group for both.
const Campos<Ttot>& camposTot() {
    using T = Ttot;
    static const Campos<T> c = {
        inteiro("qCTe", &T::qCTe),     inteiro("qNFe", &T::qNFe),
        inteiro("qMDFe", &T::qMDFe),   decimal("vCarga", &T::vCarga),
        decimal("qCarga", &T::qCarga), codigo("cUnid", &T::cUnid, &L::UnidMedToStr, &L::StrToUnidMed, "01")};
    return c;
}

// Starts from a copy, so the two extra keys never get into the written list. A key added to
// camposTot reaches the reader through this copy as well.
const TabelaDeCampos<Ttot> camposTotLeitura(tabelasDoForm, "tot", [] {
    Campos<Ttot> r = camposTot();
    // The empty element name keeps qCT and qNF out of the description, which therefore still names
    // just the six elements of camposTot.
    r.push_back(inteiro("qCT", &Ttot::qCT, "0", ""));
    r.push_back(inteiro("qNF", &Ttot::qNF, "0", ""));
    return r;
});

// Free texts like these may well hold line breaks: a line feed in infCpl is written as \x0A and is
// a line feed again after reading.
const TabelaDeCampos<TinfAdic> camposInfAdic(tabelasDoForm, "infAdic", [] {
    return Campos<TinfAdic>{texto("infAdFisco", &TinfAdic::infAdFisco), texto("infCpl", &TinfAdic::infCpl)};
});

const TabelaDeCampos<TinfRespTec> camposRespTec(tabelasDoForm, "infRespTec", [] {
    using T = TinfRespTec;
    return Campos<T>{texto("CNPJ", &T::CNPJ), texto("xContato", &T::xContato), texto("email", &T::email),
                     texto("fone", &T::fone)};
});

// autXML has no table above, so its description is made here from a list of one field and handed
// over with the entered ones. That list may be temporary, because descrever turns the element
// names into strings of its own.
std::vector<TabelaDescrita> tabelasDescritas() {
    return tabelasDoForm.descritas(
        {descrever("autXML", Campos<TautXMLCollectionItem>{
                                 texto("CNPJCPF", &TautXMLCollectionItem::CNPJCPF, "", "CNPJ")})});
}

} // namespace talvex::mdfe::ini
