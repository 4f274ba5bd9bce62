// The road modals: rodo of the CT-e and the simplified CT-e (the carrier's RNTRC and the collection orders;
// layout 2.00 adds forecast, full load, CIOT, toll vouchers, vehicles with their owners, seals and drivers)
// and rodoOS of the CT-e OS. Writing and reading.

#include "fiscal/cte/campos_normal.h"
#include "fiscal/cte/campos_partes.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_leitura.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/grupos_xml_membros.h"
#include "platform/xml/xml_util.h"

namespace RUVeCTe {

namespace fn = talvex::cte::campos;
using talvex::dfe::GrupoWriter;
namespace U = RUVeDFeUtil;

namespace {
// What identifies a vehicle of the road modal and what it carries.
const talvex::dfe::MembroDoGrupo<TVeicCollectionItem> membrosVeic[] = {
    TALVEX_DFE_MEMBROS(TVeicCollectionItem, fn::veic, cInt, RENAVAM, placa, tara, capKG, capM3)};

// "ISENTO" stands as written; any other registry number goes out as its digits.
QString rntrcEscrito(const QString& rntrc) {
    return rntrc.trimmed().compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("ISENTO")
               : talvex::dfe::onlyDigits(rntrc);
}

} // namespace

void TCTeXmlWriter::gerarUF(GrupoWriter& g, const talvex::dfe::Campo& c, const QString& UF) {
    g.campo(c, UF);
    if (!U::ValidarUF(UF))
        g.alerta(c.comDescricao("Sigla da UF"), talvex::dfe::conteudoInvalido());
}

TCTeXmlWriter::Node TCTeXmlWriter::GerarRodo(const TRodo& r) {
    GrupoWriter g(*this, QStringLiteral("rodo"));
    g.campo(fn::rodo::RNTRC, rntrcEscrito(r.RNTRC));
    const bool v200 = FVersao < 300;
    if (v200) {
        namespace f = fn::rodo200;
        g.campo(f::dPrev, QVariant(r.dPrev.date()));
        g.campo(f::lota, TpLotacaoToStr(r.lota));
        g.campo(f::CIOT, r.CIOT);
    }
    for (int i = 0; i < r.occ->Count(); ++i) {
        namespace f = fn::occ;
        const TOccCollectionItem& o = *(*r.occ)[i];
        GrupoWriter item(*this, QStringLiteral("occ"));
        item.campo(f::serie, o.serie);
        item.campo(f::nOcc, o.nOcc);
        item.campo(f::dEmi, QVariant(o.dEmi.date()));
        GrupoWriter emi(*this, QStringLiteral("emiOcc"));
        namespace e = fn::emiOcc;
        emi.anexar(AddNodeCNPJ(e::CNPJ, o.emiOcc->CNPJ));
        emi.campo(e::cInt, o.emiOcc->cInt);
        emi.campo(e::IE, talvex::dfe::onlyDigits(o.emiOcc->IE));
        if (Opcoes().ValidarInscricoes && !U::ValidarIE(o.emiOcc->IE, o.emiOcc->UF))
            emi.invalido(e::IE);
        gerarUF(emi, e::UF, o.emiOcc->UF);
        emi.campo(e::fone, talvex::dfe::onlyDigits(o.emiOcc->fone));
        item.anexar(emi.fechar());
        g.anexar(item.fechar());
    }
    limite(r.occ->Count(), 10, "#04", "occ");
    if (!v200)
        return g.fechar();

    for (int i = 0; i < r.valePed->Count(); ++i) {
        namespace f = fn::valePed;
        const TValePedCollectionItem& v = *(*r.valePed)[i];
        GrupoWriter item(*this, QStringLiteral("valePed"));
        item.campo(f::CNPJForn, talvex::dfe::onlyDigits(v.CNPJForn));
        item.campo(f::nCompra, v.nCompra);
        item.campo(f::CNPJPg, talvex::dfe::onlyDigits(v.CNPJPg));
        item.campo(f::vValePed, v.vValePed);
        g.anexar(item.fechar());
    }
    limite(r.valePed->Count(), 990, "#16", "valePed", QStringLiteral("Valor do Vale-Pedagio"));
    // Vehicles and drivers belong to a full load only.
    const bool lotacao = r.lota == TCTeLotacao::ltSim;
    if (lotacao) {
        for (int i = 0; i < r.veic->Count(); ++i)
            g.anexar(gerarVeicRodo(*(*r.veic)[i]));
        limite(r.veic->Count(), 4, "#21", "veic", QStringLiteral("Veiculos"));
    }
    for (int i = 0; i < r.lacRodo->Count(); ++i) {
        GrupoWriter item(*this, QStringLiteral("lacRodo"));
        item.campo(fn::lacRodo::nLacre, (*r.lacRodo)[i]->nLacre);
        g.anexar(item.fechar());
    }
    limite(r.lacRodo->Count(), 990, "#41", "lacRodo", QStringLiteral("Grupo de lacres"));
    if (lotacao) {
        for (int i = 0; i < r.moto->Count(); ++i) {
            GrupoWriter item(*this, QStringLiteral("moto"));
            item.campo(fn::moto::xNome, (*r.moto)[i]->xNome);
            item.campo(fn::moto::CPF, (*r.moto)[i]->CPF);
            g.anexar(item.fechar());
        }
        limite(r.moto->Count(), 990, "#43", "moto", QStringLiteral("Motoristas"));
    }
    return g.fechar();
}

TCTeXmlWriter::Node TCTeXmlWriter::gerarVeicRodo(const TVeicCollectionItem& v) {
    namespace f = fn::veic;
    GrupoWriter g(*this, QStringLiteral("veic"));
    talvex::dfe::escreverMembros(g, v, membrosVeic);
    g.campo(f::tpProp, TpPropriedadeToStr(v.tpProp));
    g.campo(f::tpVeic, TpVeiculoToStr(v.tpVeic));
    g.campo(f::tpRod, RUVeDFeConversao::TpRodToStr(v.tpRod));
    g.campo(f::tpCar, RUVeDFeConversao::TpCarToStr(v.tpCar));
    gerarUF(g, f::UF, v.UF);
    const TProp& p = *v.Prop;
    if (!p.CNPJCPF.trimmed().isEmpty() || !p.RNTRC.trimmed().isEmpty() || !p.xNome.trimmed().isEmpty()) {
        namespace fp = fn::propRodo;
        GrupoWriter prop(*this, QStringLiteral("prop"));
        prop.anexar(AddNodeCNPJCPF(fp::CNPJ, fp::CPF, p.CNPJCPF, true, true));
        prop.campo(fp::RNTRC, rntrcEscrito(p.RNTRC));
        prop.campo(fp::xNome, p.xNome);
        gerarIE(prop, p.IE, p.UF);
        gerarUF(prop, fp::UF, p.UF);
        prop.campo(fp::tpProp, RUVeDFeConversao::TpPropToStr(p.tpProp));
        g.anexar(prop.fechar());
    }
    return g.fechar();
}

TCTeXmlWriter::Node TCTeXmlWriter::GerarRodoOS() {
    const TRodoOS& r = *FCTe->infCTeNorm->rodoOS;
    GrupoWriter g(*this, QStringLiteral("rodoOS"));
    const auto registro = [](GrupoWriter& w, const QString& taf, const QString& reg,
                             const talvex::dfe::Campo& cTaf, const talvex::dfe::Campo& cReg) {
        if (!taf.isEmpty())
            w.campo(cTaf, taf);
        else
            w.campo(cReg, reg);
    };
    registro(g, r.TAF, r.NroRegEstadual, fn::rodoOS::TAF, fn::rodoOS::NroRegEstadual);
    const TVeicOS& v = *r.veic;
    if (!v.placa.trimmed().isEmpty()) {
        namespace f = fn::veicOS;
        GrupoWriter veic(*this, QStringLiteral("veic"));
        veic.campo(f::placa, v.placa);
        veic.campo(f::RENAVAM, v.RENAVAM);
        const TPropOS& p = *v.prop;
        if (!p.CNPJCPF.trimmed().isEmpty() || !p.xNome.trimmed().isEmpty()) {
            namespace fp = fn::propOS;
            GrupoWriter prop(*this, QStringLiteral("prop"));
            prop.anexar(AddNodeCNPJCPF(fp::CNPJ, fp::CPF, p.CNPJCPF, true, true));
            registro(prop, p.TAF, p.NroRegEstadual, fp::TAF, fp::NroRegEstadual);
            prop.campo(fp::xNome, p.xNome);
            gerarIE(prop, p.IE, p.UF);
            gerarUF(prop, fp::UF, p.UF);
            prop.campo(fp::tpProp, RUVeDFeConversao::TpPropToStr(p.tpProp));
            veic.anexar(prop.fechar());
        }
        veic.campo(f::UF, v.UF);
        if (!v.UF.isEmpty() && !U::ValidarUF(v.UF))
            veic.alerta(f::UF.comDescricao("Sigla da UF"), talvex::dfe::conteudoInvalido());
        g.anexar(veic.fechar());
    }
    // A charter belongs to passenger transport; the trip's moment to an occasional one.
    const TinfFretamento& fr = *r.infFretamento;
    if (FCTe->ide->tpServ == TCTeTipoServico::tsTranspPessoas && fr.tpFretamento != TtpFretamento::tfNenhum) {
        namespace f = fn::infFretamento;
        GrupoWriter fret(*this, QStringLiteral("infFretamento"));
        fret.campo(f::tpFretamento, tpFretamentoToStr(fr.tpFretamento));
        if (fr.tpFretamento == TtpFretamento::tfEventual)
            fret.campo(f::dhViagem, dataHoraComOffset(fr.dhViagem));
        g.anexar(fret.fechar());
    }
    return g.fechar();
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

namespace L = talvex::cte::leitura;
using talvex::dfe::filho;
using talvex::dfe::filhos;
using talvex::dfe::texto;

void TCTeXmlReader::LerRodo(const TRUVeXmlNode* ANode, TRodo& r) {
    if (!ANode)
        return;
    r.RNTRC = texto(ANode, fn::rodo::RNTRC);
    r.dPrev = L::dia(L::data(ANode, fn::rodo200::dPrev));
    L::codigo(ANode, fn::rodo200::lota, StrToTpLotacao, r.lota);
    r.CIOT = texto(ANode, fn::rodo200::CIOT);
    r.occ->Clear();
    for (const TRUVeXmlNode* o : filhos(ANode, "occ")) {
        TOccCollectionItem* item = r.occ->New();
        item->serie = texto(o, fn::occ::serie);
        item->nOcc = L::numeroObrigatorio(o, fn::occ::nOcc);
        item->dEmi = L::dia(L::data(o, fn::occ::dEmi));
        if (const TRUVeXmlNode* e = filho(o, "emiOcc")) {
            TEmiOCC& emi = *item->emiOcc;
            emi.CNPJ = texto(e, fn::emiOcc::CNPJ);
            // The internal code is the carrier's own text, leading zeros and letters included.
            emi.cInt = texto(e, fn::emiOcc::cInt);
            emi.IE = texto(e, fn::emiOcc::IE);
            emi.UF = texto(e, fn::emiOcc::UF);
            emi.fone = texto(e, fn::emiOcc::fone);
        }
    }
    r.valePed->Clear();
    for (const TRUVeXmlNode* v : filhos(ANode, "valePed")) {
        namespace f = fn::valePed;
        TValePedCollectionItem* item = r.valePed->New();
        item->CNPJForn = texto(v, f::CNPJForn);
        item->nCompra = texto(v, f::nCompra);
        item->CNPJPg = texto(v, f::CNPJPg);
        item->vValePed = L::valor(v, f::vValePed);
    }
    r.veic->Clear();
    for (const TRUVeXmlNode* v : filhos(ANode, "veic")) {
        namespace f = fn::veic;
        TVeicCollectionItem* item = r.veic->New();
        // The vehicle's internal code is text as the carrier keeps it ("A-012" stays "A-012").
        talvex::dfe::lerMembros(v, *item, membrosVeic, {&talvex::dfe::inteiro, &L::decimal, &L::valor});
        L::codigo(v, f::tpProp, StrToTpPropriedade, item->tpProp);
        L::codigo(v, f::tpVeic, StrToTpVeiculo, item->tpVeic);
        L::codigo(v, f::tpRod, RUVeDFeConversao::StrToTpRod, item->tpRod);
        L::codigo(v, f::tpCar, RUVeDFeConversao::StrToTpCar, item->tpCar);
        item->UF = texto(v, f::UF);
        if (const TRUVeXmlNode* p = filho(v, "prop")) {
            namespace fp = fn::propRodo;
            TProp& prop = *item->Prop;
            prop.CNPJCPF = talvex::dfe::cnpjCpf(p, fp::CNPJ, fp::CPF);
            prop.RNTRC = texto(p, fp::RNTRC);
            prop.xNome = texto(p, fp::xNome);
            prop.IE = texto(p, fn::parte::IE);
            prop.UF = texto(p, fp::UF);
            L::codigo(p, fp::tpProp, RUVeDFeConversao::StrToTpProp, prop.tpProp);
        }
    }
    r.lacRodo->Clear();
    for (const TRUVeXmlNode* l : filhos(ANode, "lacRodo"))
        r.lacRodo->New()->nLacre = texto(l, fn::lacRodo::nLacre);
    r.moto->Clear();
    for (const TRUVeXmlNode* m : filhos(ANode, "moto")) {
        TMotoCollectionItem* item = r.moto->New();
        item->xNome = texto(m, fn::moto::xNome);
        item->CPF = texto(m, fn::moto::CPF);
    }
}

void TCTeXmlReader::LerRodoOS(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TRodoOS& r = *FCTe->infCTeNorm->rodoOS;
    r.TAF = texto(ANode, fn::rodoOS::TAF);
    r.NroRegEstadual = texto(ANode, fn::rodoOS::NroRegEstadual);
    if (const TRUVeXmlNode* v = filho(ANode, "veic")) {
        namespace f = fn::veicOS;
        r.veic->placa = texto(v, f::placa);
        r.veic->RENAVAM = texto(v, f::RENAVAM);
        r.veic->UF = texto(v, f::UF);
        if (const TRUVeXmlNode* p = filho(v, "prop")) {
            namespace fp = fn::propOS;
            TPropOS& prop = *r.veic->prop;
            prop.CNPJCPF = talvex::dfe::cnpjCpf(p, fp::CNPJ, fp::CPF);
            prop.TAF = texto(p, fp::TAF);
            prop.NroRegEstadual = texto(p, fp::NroRegEstadual);
            prop.xNome = texto(p, fp::xNome);
            prop.IE = texto(p, fp::IE);
            prop.UF = texto(p, fp::UF);
            L::codigo(p, fp::tpProp, RUVeDFeConversao::StrToTpProp, prop.tpProp);
        }
    }
    if (const TRUVeXmlNode* fr = filho(ANode, "infFretamento")) {
        L::codigo(fr, fn::infFretamento::tpFretamento, StrTotpFretamento, r.infFretamento->tpFretamento);
        r.infFretamento->dhViagem = instanteDoLayout(fr, fn::infFretamento::dhViagem);
    }
}

} // namespace RUVeCTe
