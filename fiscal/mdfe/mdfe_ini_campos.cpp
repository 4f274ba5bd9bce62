#include "fiscal/mdfe/mdfe_ini_campos.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/entrada_texto.h"

#include <cmath>

namespace talvex::mdfe::ini {

namespace L = RUVeDFeConversao;
namespace M = RUVeMDFeConversao;

// ---- value forms

QString inteiroParaTexto(int v) {
    return QString::number(v);
}

bool lerInteiro(const QString& s, int& v) {
    const QString t = s.trimmed();
    bool ok = false;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toInt(&ok, 16);
    else
        v = t.toInt(&ok, 10);
    return ok;
}

QString decimalParaTexto(double v) {
    if (v == 0 || !std::isfinite(v))
        return QStringLiteral("0");
    // Shortest form that reads back to the same value, with the Brazilian decimal comma.
    QString t = QString::number(v, 'g', 15);
    if (t.contains(QLatin1Char('e')))
        t = QString::number(v, 'f', 6);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

double lerDecimal(const QString& s) {
    return talvex::dfe::lerDecimal(s, 0);
}

QString dataParaTexto(const QDateTime& d) {
    if (!d.isValid())
        return QString();
    if (d.time() == QTime(0, 0))
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    return d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QDateTime lerData(const QString& s) {
    return talvex::dfe::lerDataHoraBR(s);
}

QString escapar(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || talvex::dfe::iniciaEscapeHexa(s, i))
            r += talvex::dfe::escapeHexa(c.unicode());
        else
            r += c;
    }
    return r;
}

QString desescapar(const QString& s) {
    return talvex::dfe::desescaparHexa(s);
}

QString lerValor(TCustomIniFile& ini, const QString& secao, const QString& chave, const QString& padrao) {
    // Tells an absent key from an empty one; the form never writes a raw control character, so only a
    // hand-made value of exactly these two could be taken for absent.
    static const QString ausente = QStringLiteral("\x01\x02");
    const QString v = ini.ReadString(secao, chave, ausente);
    return v == ausente ? padrao : desescapar(v);
}

// ---- the tables

const Campos<TIde>& camposIde() {
    static const Campos<TIde> c = {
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
    return c;
}

const Campos<TinfMunCarregaCollectionItem>& camposCarrega() {
    using T = TinfMunCarregaCollectionItem;
    static const Campos<T> c = {inteiro("cMunCarrega", &T::cMunCarrega),
                                texto("xMunCarrega", &T::xMunCarrega)};
    return c;
}

const Campos<TinfPercursoCollectionItem>& camposPercurso() {
    static const Campos<TinfPercursoCollectionItem> c = {texto("UFPer", &TinfPercursoCollectionItem::UFPer)};
    return c;
}

// CNPJCPF is written under CNPJ and read from either key: code of the sections.
const Campos<Temit>& camposEmit() {
    static const Campos<Temit> c = {texto("IE", &Temit::IE), texto("xNome", &Temit::xNome),
                                    texto("xFant", &Temit::xFant)};
    return c;
}

const Campos<TenderEmit>& camposEnderEmit() {
    using T = TenderEmit;
    // The street's members are the frame's; the table is the address's own.
    static const Campos<T> c = {texto<T>("xLgr", &T::xLgr),   texto<T>("nro", &T::nro),
                                texto<T>("xCpl", &T::xCpl),   texto<T>("xBairro", &T::xBairro),
                                inteiro<T>("cMun", &T::cMun), texto<T>("xMun", &T::xMun),
                                inteiro("CEP", &T::CEP),      texto("UF", &T::UF),
                                texto("fone", &T::fone),      texto("email", &T::email)};
    return c;
}

const Campos<Trodo>& camposRodo() {
    static const Campos<Trodo> c = {texto("codAgPorto", &Trodo::codAgPorto)};
    return c;
}

const Campos<TinfANTT>& camposInfANTT() {
    static const Campos<TinfANTT> c = {texto("RNTRC", &TinfANTT::RNTRC)};
    return c;
}

const Campos<TinfCIOTCollectionItem>& camposCIOT() {
    using T = TinfCIOTCollectionItem;
    static const Campos<T> c = {texto("CIOT", &T::CIOT), texto("CNPJCPF", &T::CNPJCPF, "", "CNPJ")};
    return c;
}

const Campos<TvalePed>& camposValePed() {
    static const Campos<TvalePed> c = {
        codigo("categCombVeic", &TvalePed::categCombVeic, &M::categCombVeicToStr, &M::StrTocategCombVeic)};
    return c;
}

const Campos<TdispCollectionItem>& camposDisp() {
    using T = TdispCollectionItem;
    static const Campos<T> c = {texto("CNPJForn", &T::CNPJForn), texto("CNPJPg", &T::CNPJPg),
                                texto("nCompra", &T::nCompra), decimal("vValePed", &T::vValePed),
                                codigo("tpValePed", &T::tpValePed, &M::tpValePedToStr, &M::StrTotpValePed)};
    return c;
}

const Campos<TinfContratanteCollectionItem>& camposContratante() {
    using T = TinfContratanteCollectionItem;
    static const Campos<T> c = {texto("CNPJCPF", &T::CNPJCPF, "", "CNPJ"),
                                texto("idEstrangeiro", &T::idEstrangeiro), texto("xNome", &T::xNome)};
    return c;
}

const Campos<TinfContrato>& camposContrato() {
    static const Campos<TinfContrato> c = {texto("NroContrato", &TinfContrato::NroContrato),
                                           decimal("vContratoGlobal", &TinfContrato::vContratoGlobal)};
    return c;
}

const Campos<TinfPagCollectionItem>& camposPag() {
    using T = TinfPagCollectionItem;
    static const Campos<T> c = {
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
    return c;
}

const Campos<TCompCollectionItem>& camposComp() {
    using T = TCompCollectionItem;
    static const Campos<T> c = {codigo("tpComp", &T::tpComp, &M::TCompToStr, &M::StrToTComp, "01"),
                                decimal("vComp", &T::vComp), texto("xComp", &T::xComp)};
    return c;
}

const Campos<TInfPrazoCollectionItem>& camposPrazo() {
    using T = TInfPrazoCollectionItem;
    static const Campos<T> c = {inteiro("nParcela", &T::nParcela, "1"), data("dVenc", &T::dVenc),
                                decimal("vParcela", &T::vParcela)};
    return c;
}

const Campos<TinfBanc>& camposBanc() {
    using T = TinfBanc;
    static const Campos<T> c = {texto("PIX", &T::PIX), texto("CNPJIPEF", &T::CNPJIPEF),
                                texto("codBanco", &T::codBanco), texto("codAgencia", &T::codAgencia)};
    return c;
}

const Campos<TveicTracao>& camposVeicTracao() {
    using T = TveicTracao;
    static const Campos<T> c = {texto("cInt", &T::cInt),
                                texto("placa", &T::placa),
                                texto("RENAVAM", &T::RENAVAM),
                                inteiro("tara", &T::tara),
                                inteiro("capKG", &T::capKG),
                                inteiro("capM3", &T::capM3),
                                codigo("tpRod", &T::tpRod, &L::TpRodToStr, &L::StrToTpRod, "01"),
                                codigo("tpCar", &T::tpCar, &L::TpCarToStr, &L::StrToTpCar, "00"),
                                texto("UF", &T::UF)};
    return c;
}

const Campos<TveicReboqueCollectionItem>& camposReboque() {
    using T = TveicReboqueCollectionItem;
    static const Campos<T> c = {texto("cInt", &T::cInt),
                                texto("placa", &T::placa),
                                texto("RENAVAM", &T::RENAVAM),
                                inteiro("tara", &T::tara),
                                inteiro("capKG", &T::capKG),
                                inteiro("capM3", &T::capM3),
                                codigo("tpCar", &T::tpCar, &L::TpCarToStr, &L::StrToTpCar, "00"),
                                texto("UF", &T::UF)};
    return c;
}

namespace {
Campos<Tprop> camposProp(const char* ie) {
    using T = Tprop;
    return {texto("CNPJCPF", &T::CNPJCPF, "", "CNPJ"),
            texto("RNTRC", &T::RNTRC),
            texto("xNome", &T::xNome),
            texto("IE", &T::IE, ie),
            texto("UFProp", &T::UF, "", "UF"),
            codigo("tpProp", &T::tpProp, &L::TpPropToStr, &L::StrToTpProp, "0")};
}
} // namespace

const Campos<Tprop>& camposPropTracao() {
    static const Campos<Tprop> c = camposProp("ISENTO");
    return c;
}

const Campos<Tprop>& camposPropReboque() {
    static const Campos<Tprop> c = camposProp("");
    return c;
}

const Campos<TcondutorCollectionItem>& camposCondutor() {
    using T = TcondutorCollectionItem;
    static const Campos<T> c = {texto("CPF", &T::CPF), texto("xNome", &T::xNome)};
    return c;
}

const Campos<TlacresCollectionItem>& camposLacre() {
    static const Campos<TlacresCollectionItem> c = {texto("nLacre", &TlacresCollectionItem::nLacre)};
    return c;
}

const Campos<Taereo>& camposAereo() {
    using T = Taereo;
    static const Campos<T> c = {texto("nac", &T::nac),         texto("matr", &T::matr),
                                texto("nVoo", &T::nVoo),       texto("cAerEmb", &T::cAerEmb),
                                texto("cAerDes", &T::cAerDes), data("dVoo", &T::dVoo)};
    return c;
}

const Campos<Taquav>& camposAquav() {
    using T = Taquav;
    static const Campos<T> c = {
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
    return c;
}

const Campos<TinfTermCarregCollectionItem>& camposTermCarreg() {
    using T = TinfTermCarregCollectionItem;
    static const Campos<T> c = {texto("cTermCarreg", &T::cTermCarreg), texto("xTermCarreg", &T::xTermCarreg)};
    return c;
}

const Campos<TinfTermDescarregCollectionItem>& camposTermDescarreg() {
    using T = TinfTermDescarregCollectionItem;
    static const Campos<T> c = {texto("cTermDescarreg", &T::cTermDescarreg),
                                texto("xTermDescarreg", &T::xTermDescarreg)};
    return c;
}

const Campos<TinfEmbCombCollectionItem>& camposEmbComb() {
    using T = TinfEmbCombCollectionItem;
    static const Campos<T> c = {texto("cEmbComb", &T::cEmbComb), texto("xBalsa", &T::xBalsa)};
    return c;
}

const Campos<TinfUnidCargaVaziaCollectionItem>& camposUnidCargaVazia() {
    using T = TinfUnidCargaVaziaCollectionItem;
    static const Campos<T> c = {
        texto("idUnidCargaVazia", &T::idUnidCargaVazia),
        codigo("tpUnidCargaVazia", &T::tpUnidCargaVazia, &L::UnidCargaToStr, &L::StrToUnidCarga, "1")};
    return c;
}

const Campos<TinfUnidTranspVaziaCollectionItem>& camposUnidTranspVazia() {
    using T = TinfUnidTranspVaziaCollectionItem;
    static const Campos<T> c = {
        texto("idUnidTranspVazia", &T::idUnidTranspVazia),
        codigo("tpUnidTranspVazia", &T::tpUnidTranspVazia, &L::UnidTranspToStr, &L::StrToUnidTransp, "1")};
    return c;
}

const Campos<Tferrov>& camposFerrov() {
    using T = Tferrov;
    static const Campos<T> c = {texto("xPref", &T::xPref), data("dhTrem", &T::dhTrem),
                                texto("xOri", &T::xOri), texto("xDest", &T::xDest),
                                inteiro("qVag", &T::qVag)};
    return c;
}

const Campos<TvagCollectionItem>& camposVag() {
    using T = TvagCollectionItem;
    static const Campos<T> c = {texto("serie", &T::serie),     inteiro("nVag", &T::nVag),
                                inteiro("nSeq", &T::nSeq),     decimal("TU", &T::TU),
                                decimal("pesoBC", &T::pesoBC), decimal("pesoR", &T::pesoR),
                                texto("tpVag", &T::tpVag)};
    return c;
}

const Campos<TinfMunDescargaCollectionItem>& camposDescarga() {
    using T = TinfMunDescargaCollectionItem;
    static const Campos<T> c = {inteiro("cMunDescarga", &T::cMunDescarga),
                                texto("xMunDescarga", &T::xMunDescarga)};
    return c;
}

const Campos<TinfCTeCollectionItem>& camposCTe() {
    using T = TinfCTeCollectionItem;
    static const Campos<T> c = {
        texto("chCTe", &T::chCTe), texto("SegCodBarra", &T::SegCodBarra),
        texto("indReentrega", &T::indReentrega),
        codigo("indPrestacaoParcial", &T::indPrestacaoParcial, &L::TIndicadorExToStr, &L::StrToTIndicadorEx)};
    return c;
}

const Campos<TinfNFeCollectionItem>& camposNFe() {
    using T = TinfNFeCollectionItem;
    static const Campos<T> c = {texto("chNFe", &T::chNFe), texto("SegCodBarra", &T::SegCodBarra),
                                texto("indReentrega", &T::indReentrega)};
    return c;
}

const Campos<TinfMDFeTranspCollectionItem>& camposMDFeTransp() {
    using T = TinfMDFeTranspCollectionItem;
    static const Campos<T> c = {texto("chMDFe", &T::chMDFe), texto("indReentrega", &T::indReentrega)};
    return c;
}

const Campos<TPeriCollectionItem>& camposPeri() {
    using T = TPeriCollectionItem;
    static const Campos<T> c = {texto("nONU", &T::nONU),           texto("xNomeAE", &T::xNomeAE),
                                texto("xClaRisco", &T::xClaRisco), texto("grEmb", &T::grEmb),
                                texto("qTotProd", &T::qTotProd),   texto("qVolTipo", &T::qVolTipo)};
    return c;
}

const Campos<TinfNFePrestParcialCollectionItem>& camposPrestParcial() {
    static const Campos<TinfNFePrestParcialCollectionItem> c = {
        texto("chNFe", &TinfNFePrestParcialCollectionItem::chNFe)};
    return c;
}

const Campos<TinfEntregaParcial>& camposEntregaParcial() {
    static const Campos<TinfEntregaParcial> c = {decimal("qtdTotal", &TinfEntregaParcial::qtdTotal),
                                                 decimal("qtdParcial", &TinfEntregaParcial::qtdParcial)};
    return c;
}

const Campos<TinfUnidTranspCollectionItem>& camposUnidTransp() {
    using T = TinfUnidTranspCollectionItem;
    static const Campos<T> c = {
        texto("idUnidTransp", &T::idUnidTransp), decimal("qtdRat", &T::qtdRat),
        codigo("tpUnidTransp", &T::tpUnidTransp, &L::UnidTranspToStr, &L::StrToUnidTransp, "1")};
    return c;
}

const Campos<TinfUnidCargaCollectionItem>& camposUnidCarga() {
    using T = TinfUnidCargaCollectionItem;
    static const Campos<T> c = {
        texto("idUnidCarga", &T::idUnidCarga), decimal("qtdRat", &T::qtdRat),
        codigo("tpUnidCarga", &T::tpUnidCarga, &L::UnidCargaToStr, &L::StrToUnidCarga, "1")};
    return c;
}

const Campos<TSegCollectionItem>& camposSeg() {
    using T = TSegCollectionItem;
    static const Campos<T> c = {codigo("respSeg", &T::respSeg, &M::RspSegMDFeToStr, &M::StrToRspSegMDFe, "1"),
                                texto("CNPJCPF", &T::CNPJCPF, "", "CNPJ"), texto("xSeg", &T::xSeg),
                                texto("CNPJ", &T::CNPJ), texto("nApol", &T::nApol)};
    return c;
}

const Campos<TAverCollectionItem>& camposAver() {
    static const Campos<TAverCollectionItem> c = {texto("nAver", &TAverCollectionItem::nAver)};
    return c;
}

const Campos<TprodPred>& camposProdPred() {
    using T = TprodPred;
    static const Campos<T> c = {codigo("tpCarga", &T::tpCarga, &M::TCargaToStr, &M::StrToTCarga, "01"),
                                texto("xProd", &T::xProd), texto("cEAN", &T::cEAN), texto("NCM", &T::NCM)};
    return c;
}

const Campos<TinfLocal>& camposLocal() {
    using T = TinfLocal;
    static const Campos<T> c = {inteiro("CEP", &T::CEP), decimal("latitude", &T::latitude),
                                decimal("longitude", &T::longitude)};
    return c;
}

const Campos<Ttot>& camposTot() {
    using T = Ttot;
    static const Campos<T> c = {
        inteiro("qCTe", &T::qCTe),     inteiro("qNFe", &T::qNFe),
        inteiro("qMDFe", &T::qMDFe),   decimal("vCarga", &T::vCarga),
        decimal("qCarga", &T::qCarga), codigo("cUnid", &T::cUnid, &L::UnidMedToStr, &L::StrToUnidMed, "01")};
    return c;
}

const Campos<Ttot>& camposTotLeitura() {
    static const Campos<Ttot> c = [] {
        Campos<Ttot> r = camposTot();
        r.push_back(inteiro("qCT", &Ttot::qCT, "0", ""));
        r.push_back(inteiro("qNF", &Ttot::qNF, "0", ""));
        return r;
    }();
    return c;
}

const Campos<TinfAdic>& camposInfAdic() {
    static const Campos<TinfAdic> c = {texto("infAdFisco", &TinfAdic::infAdFisco),
                                       texto("infCpl", &TinfAdic::infCpl)};
    return c;
}

const Campos<TinfRespTec>& camposRespTec() {
    using T = TinfRespTec;
    static const Campos<T> c = {texto("CNPJ", &T::CNPJ), texto("xContato", &T::xContato),
                                texto("email", &T::email), texto("fone", &T::fone)};
    return c;
}

namespace {
template <class T> TabelaDescrita descrita(const char* grupo, const Campos<T>& c) {
    TabelaDescrita t{grupo, {}, {}};
    for (const CampoIni<T>& f : c) {
        if (f.elemento && !*f.elemento)
            continue;
        t.elementos << f.elementoTexto();
        t.formas.push_back(f.forma);
    }
    return t;
}
} // namespace

std::vector<TabelaDescrita> tabelasDescritas() {
    return {descrita("ide", camposIde()),
            descrita("infMunCarrega", camposCarrega()),
            descrita("infPercurso", camposPercurso()),
            descrita("emit", camposEmit()),
            descrita("enderEmit", camposEnderEmit()),
            descrita("rodo", camposRodo()),
            descrita("infANTT", camposInfANTT()),
            descrita("infCIOT", camposCIOT()),
            descrita("valePed", camposValePed()),
            descrita("disp", camposDisp()),
            descrita("infContratante", camposContratante()),
            descrita("infContrato", camposContrato()),
            descrita("infPag", camposPag()),
            descrita("Comp", camposComp()),
            descrita("infPrazo", camposPrazo()),
            descrita("infBanc", camposBanc()),
            descrita("veicTracao", camposVeicTracao()),
            descrita("veicReboque", camposReboque()),
            descrita("prop", camposPropTracao()),
            descrita("condutor", camposCondutor()),
            descrita("lacRodo", camposLacre()),
            descrita("aereo", camposAereo()),
            descrita("aquav", camposAquav()),
            descrita("infTermCarreg", camposTermCarreg()),
            descrita("infTermDescarreg", camposTermDescarreg()),
            descrita("infEmbComb", camposEmbComb()),
            descrita("infUnidCargaVazia", camposUnidCargaVazia()),
            descrita("infUnidTranspVazia", camposUnidTranspVazia()),
            descrita("trem", camposFerrov()),
            descrita("vag", camposVag()),
            descrita("infMunDescarga", camposDescarga()),
            descrita("infCTe", camposCTe()),
            descrita("infNFe", camposNFe()),
            descrita("infMDFeTransp", camposMDFeTransp()),
            descrita("peri", camposPeri()),
            descrita("infNFePrestParcial", camposPrestParcial()),
            descrita("infEntregaParcial", camposEntregaParcial()),
            descrita("infUnidTransp", camposUnidTransp()),
            descrita("lacUnidTransp", camposLacre()),
            descrita("infUnidCarga", camposUnidCarga()),
            descrita("lacUnidCarga", camposLacre()),
            descrita("seg", camposSeg()),
            descrita("prodPred", camposProdPred()),
            descrita("infLocalCarrega", camposLocal()),
            descrita("tot", camposTotLeitura()),
            descrita("lacres", camposLacre()),
            descrita("autXML", Campos<TautXMLCollectionItem>{texto("CNPJCPF", &TautXMLCollectionItem::CNPJCPF,
                                                                   "", "CNPJ")}),
            descrita("infAdic", camposInfAdic()),
            descrita("infRespTec", camposRespTec())};
}

} // namespace talvex::mdfe::ini
