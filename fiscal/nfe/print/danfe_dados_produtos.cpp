// The item grid and the print parameters of the DANFE datasets.

#include "fiscal/nfe/print/danfe_dados.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/print/danfe_dados_formatos.h"
#include "fiscal/nfe/print/danfe_nfe.h"
#include "platform/base/eruve_exception.h"

#include <QFile>
#include <QFileInfo>

using namespace talvex::nfe::danfe;
using namespace RUVeNFeConversao;

// Amounts are text because they are stored already formatted. QCom, VUnCom, QTrib and vUnTrib stay
// numeric, since CarregaDadosProdutos reads them back to build Quantidade and ValorUnitario.
void TRUVeNFeFRClass::definirDadosProdutos(Tabela& t) {
    definirTabela(t, {{"CProd", Texto, 60},
                      {"cEAN", Texto, 60},
                      {"XProd", Texto, 120},
                      {"infAdProd", Texto, 1000},
                      {"NCM", Texto, 9},
                      {"EXTIPI", Texto, 8},
                      {"genero", Texto, 8},
                      {"CFOP", Texto, 4},
                      {"UCom", Texto, 6},
                      {"QCom", Numero},
                      {"VUnCom", Numero},
                      {"VProd", Texto, 18},
                      {"cEANTrib", Texto, 60},
                      {"UTrib", Texto, 6},
                      {"QTrib", Numero},
                      {"vUnTrib", Numero},
                      {"vFrete", Texto, 18},
                      {"vSeg", Texto, 18},
                      {"vOutro", Texto, 18},
                      {"vDesc", Texto, 18},
                      {"ORIGEM", Texto, 1},
                      {"CST", Texto, 3},
                      {"vBC", Texto, 18},
                      {"pICMS", Texto, 18},
                      {"vICMS", Texto, 18},
                      {"vBcST", Texto, 18},
                      {"pMVAST", Texto, 18},
                      {"pICMSST", Texto, 18},
                      {"vICMSST", Texto, 18},
                      {"vIPI", Texto, 18},
                      {"pIPI", Texto, 18},
                      {"vIPIDevol", Texto, 18},
                      {"VTotTrib", Texto, 18},
                      {"ChaveNFe", Texto, 50},
                      {"vISSQN", Texto, 18},
                      {"vBcISSQN", Texto, 18},
                      {"DescricaoProduto", Texto, 10000},
                      {"Unidade", Texto, 14},
                      {"Quantidade", Texto, 50},
                      {"ValorUnitario", Texto, 50},
                      {"ValorLiquido", Texto, 18},
                      {"ValorAcrescimos", Texto, 18},
                      {"ValorDescontos", Texto, 18},
                      {"xPed", Texto, 15},
                      {"nItemPed", Texto, 6}});
}

// Flags are one-character texts, some "S" or "N" and others "1" or "0", so check the pair in
// CarregaParametros before testing one in a layout. That method leaves some fields unset, such as
// QrCodeCarregado and DescricaoViaEstabelec.
void TRUVeNFeFRClass::definirParametros(Tabela& t) {
    // Mensagem0 has no limit: a homologation, cancelled and unauthorised document needs every warning and
    // the watermark text in it.
    definirTabela(t, {{"poscanhoto", Texto, 1},
                      {"ResumoCanhoto", Texto, 200},
                      {"Mensagem0", Texto, 0},
                      {"Imagem", Texto, 256},
                      {"Sistema", Texto, 300},
                      {"Usuario", Texto, 60},
                      {"Site", Texto, 60},
                      {"Email", Texto, 60},
                      {"Desconto", Texto, 60},
                      {"TotalLiquido", Texto, 60},
                      {"ChaveAcesso_Descricao", Texto, 90},
                      {"Contingencia_ID", Texto, 36},
                      {"Contingencia_Descricao", Texto, 60},
                      {"Contingencia_Valor", Texto, 60},
                      {"LinhasPorPagina", Inteiro},
                      {"LogoExpandido", Texto, 1},
                      {"DESCR_CST", Texto, 30},
                      {"ConsultaAutenticidade", Texto, 300},
                      {"sDisplayFormat", Texto, 25},
                      {"iFormato", Inteiro},
                      {"Casas_qCom", Inteiro},
                      {"Casas_vUnCom", Inteiro},
                      {"Mask_qCom", Texto, 30},
                      {"Mask_vUnCom", Texto, 30},
                      {"LogoCarregado", Binario},
                      {"QrCodeCarregado", Binario},
                      {"QrCodeLateral", Texto, 1},
                      {"ImprimeEm1Linha", Texto, 1},
                      {"ImprimeEmDuasLinhas", Texto, 1},
                      {"DescricaoViaEstabelec", Texto, 30},
                      {"QtdeItens", Inteiro},
                      {"ExpandirDadosAdicionaisAuto", Texto, 1},
                      {"ImprimeDescAcrescItem", Inteiro},
                      {"nProt", Texto, 30},
                      {"dhRecbto", DataHora},
                      {"poscanhotolayout", Texto, 1},
                      {"ExibeICMSDesoneradoComoDesconto", Logico}});
}

// Needs a document held by SetNFe, as FNFe is dereferenced straight away. Writes one row per item,
// in document order, and leaves the table without rows when the document has no items.
void TRUVeNFeFRClass::CarregaDadosProdutos() {
    // Parametros is loaded here only when empty; one already filled is kept as it is, even if the
    // owner's settings have changed since.
    if (FParametros.IsEmpty())
        CarregaParametros();
    FParametros.First();

    definirDadosProdutos(FDadosProdutos);
    const TNFe& n = *FNFe;
    Tabela& t = FDadosProdutos;
    const QString quebra = FOwner->CaractereQuebraDeLinha();
    // A Simples company above the revenue limit is treated like the normal regime when ManterCst
    // picks between CST and CSOSN. The issuer is the same for all items, so this is worked out
    // once.
    const bool crtNormal =
        n.Emit.CRT == TDFeCRT::crtRegimeNormal || n.Emit.CRT == TDFeCRT::crtSimplesExcessoReceita;
    for (int i = 0; i < n.Det.Count(); ++i) {
        const TDetCollectionItem& det = *n.Det[i];
        const TProd& p = det.Prod;
        const TImposto& imp = det.Imposto;
        t.Append();
        t.FieldByName("CProd").SetAsString(FOwner->ManterCodigo(p.cEAN, p.cProd));
        t.FieldByName("cEAN").SetAsString(p.cEAN);
        // The replacement works on a temporary copy, so the document keeps its own text. The empty
        // mark is tested because replacing an empty text would insert a carriage return around
        // every character.
        t.FieldByName("XProd").SetAsString(
            quebra.isEmpty() ? p.xProd : QString(p.xProd).replace(quebra, QStringLiteral("\r")));
        // The owner's method takes the whole document and the item's zero-based index, not the
        // item itself; ManterXProd below works the same way.
        t.FieldByName("infAdProd").SetAsString(FOwner->ManterinfAdProd(n, i));
        t.FieldByName("NCM").SetAsString(p.NCM);
        t.FieldByName("EXTIPI").SetAsString(p.EXTIPI);
        // Left blank on purpose of the contract: the field exists for the layouts, but no value of
        // the item is put in it.
        t.FieldByName("genero").SetAsString(QString());
        t.FieldByName("CFOP").SetAsString(p.CFOP);
        t.FieldByName("UCom").SetAsString(p.uCom);
        t.FieldByName("QCom").SetAsFloat(p.qCom.toDouble());
        t.FieldByName("VUnCom").SetAsFloat(p.vUnCom);
        // The owner receives the discount along with the gross value and returns finished text, so
        // FormatarDuasCasas is not applied here.
        t.FieldByName("VProd").SetAsString(FOwner->ManterVprod(p.vProd.toDouble(), p.vDesc.toDouble()));
        t.FieldByName("cEANTrib").SetAsString(p.cEANTrib);
        t.FieldByName("UTrib").SetAsString(p.uTrib);
        t.FieldByName("QTrib").SetAsFloat(p.qTrib.toDouble());
        t.FieldByName("vUnTrib").SetAsFloat(p.vUnTrib);
        t.FieldByName("vFrete").SetAsString(FormatarDuasCasas(p.vFrete.toDouble()));
        t.FieldByName("vSeg").SetAsString(FormatarDuasCasas(p.vSeg.toDouble()));
        t.FieldByName("vOutro").SetAsString(FormatarDuasCasas(p.vOutro.toDouble()));
        // ManterVDesc returns a number, which is why it still passes through FormatarDuasCasas,
        // unlike ManterVprod and ManterdvTotTrib.
        t.FieldByName("vDesc").SetAsString(
            FormatarDuasCasas(FOwner->ManterVDesc(p.vDesc, p.vUnCom, p.qCom.toDouble())));
        t.FieldByName("ORIGEM").SetAsString(RUVeDFeConversao::OrigToStr(imp.ICMS.orig));
        t.FieldByName("CST").SetAsString(FOwner->ManterCst(crtNormal, imp.ICMS.CSOSN, imp.ICMS.CST));
        t.FieldByName("vBC").SetAsString(FormatarDuasCasas(imp.ICMS.vBC.toDouble()));
        t.FieldByName("pICMS").SetAsString(FormatarDuasCasas(imp.ICMS.pICMS.toDouble()));
        t.FieldByName("vICMS").SetAsString(FormatarDuasCasas(imp.ICMS.vICMS.toDouble()));
        t.FieldByName("vBcST").SetAsString(FormatarDuasCasas(imp.ICMS.vBCST.toDouble()));
        t.FieldByName("pMVAST").SetAsString(FormatarDuasCasas(imp.ICMS.pMVAST.toDouble()));
        t.FieldByName("pICMSST").SetAsString(FormatarDuasCasas(imp.ICMS.pICMSST.toDouble()));
        t.FieldByName("vICMSST").SetAsString(FormatarDuasCasas(imp.ICMS.vICMSST.toDouble()));
        t.FieldByName("vIPI").SetAsString(FormatarDuasCasas(imp.IPI.vIPI.toDouble()));
        t.FieldByName("pIPI").SetAsString(FormatarDuasCasas(imp.IPI.pIPI.toDouble()));
        t.FieldByName("vIPIDevol").SetAsString(FormatarDuasCasas(det.vIPIDevol.toDouble()));
        t.FieldByName("VTotTrib").SetAsString(FOwner->ManterdvTotTrib(imp.vTotTrib.toDouble()));
        t.FieldByName("ChaveNFe").SetAsString(n.infNFe.ID);
        t.FieldByName("vISSQN").SetAsString(FormatarDuasCasas(imp.ISSQN.vISSQN.toDouble()));
        t.FieldByName("vBcISSQN").SetAsString(FormatarDuasCasas(imp.ISSQN.vBC.toDouble()));
        t.FieldByName("DescricaoProduto").SetAsString(FOwner->ManterXProd(n, i));

        // Unit, quantity and unit value come from the row as stored.
        const QString uCom = t.FieldByName("UCom").AsString(), uTrib = t.FieldByName("UTrib").AsString();
        const double qCom = t.FieldByName("QCom").AsFloat(), qTrib = t.FieldByName("QTrib").AsFloat();
        const double vCom = t.FieldByName("VUnCom").AsFloat(), vTrib = t.FieldByName("vUnTrib").AsFloat();
        QString unidade, quantidade, valor;
        const TImprimirUnidQtdeValor modo = FOwner->ImprimeValor;
        // Three outcomes: the taxable unit alone, both units together, or the commercial unit
        // alone. Unit, quantity and unit value must come from the same branch, or a row would show
        // a quantity in one unit priced in another.
        if (modo == TImprimirUnidQtdeValor::iuTributavel) {
            unidade = uTrib;
            quantidade = FOwner->FormatarQuantidade(qTrib, true);
            valor = FOwner->FormatarValorUnitario(vTrib);
        } else if (modo == TImprimirUnidQtdeValor::iuComercialETributavel && uCom != uTrib) {
            // Reached only when the two units differ. An item with "CX" and "UN" shows both; one
            // with "UN" twice falls to the branch below and shows a single set of values.
            unidade = FOwner->ManterUnidades(uCom, uTrib);
            quantidade = FOwner->ManterQuantidades(qCom, qTrib);
            valor = FOwner->ManterValoresUnitarios(vCom, vTrib);
        } else {
            unidade = uCom;
            quantidade = FOwner->FormatarQuantidade(qCom, true);
            valor = FOwner->FormatarValorUnitario(vCom);
        }
        t.FieldByName("Unidade").SetAsString(unidade);
        t.FieldByName("Quantidade").SetAsString(quantidade);
        t.FieldByName("ValorUnitario").SetAsString(valor);

        // The initialisation is positional, so this order must follow the member order of
        // TDANFeValoresItem. Swapping two amounts could still compile and would give wrong totals.
        const TDANFeValoresItem valores{p.vProd, p.vDesc, imp.ICMS.vICMSDeson, p.vOutro, p.vFrete, p.vSeg};
        t.FieldByName("ValorLiquido")
            .SetAsString(FormatarDuasCasas(FOwner->CalcularValorLiquidoItem(valores).toDouble()));
        // Other expenses, freight and insurance are summed before the conversion to double: 1.50 +
        // 10.00 + 2.25 gives "13,75".
        t.FieldByName("ValorAcrescimos")
            .SetAsString(FormatarDuasCasas((p.vOutro + p.vFrete + p.vSeg).toDouble()));
        t.FieldByName("ValorDescontos")
            .SetAsString(FormatarDuasCasas(FOwner->CalcularValorDescontoItem(valores).toDouble()));
        t.FieldByName("xPed").SetAsString(p.xPed);
        t.FieldByName("nItemPed").SetAsString(p.nItemPed);
    }
    t.First();
}

namespace {

// Chooses the protocol caption only. The "NFE CANCELADA" warning asks TRUVeNFe::CstatCancelada
// instead, so a change to the codes here does not reach it.
bool cancelamento(int cStat) {
    return cStat == 101 || cStat == 151 || cStat == 155;
}

// Serves both the denial warning and the protocol caption, which therefore agree on the codes.
bool denegacao(int cStat) {
    return cStat == 110 || cStat == 301 || cStat == 302 || cStat == 303;
}

// The first message gets no break before it; later ones start on a new line. Trimming touches only
// the ends of the whole text, so the breaks between messages survive.
void acrescentarMensagem(QString& mensagens, const QString& mensagem) {
    QString r = mensagens;
    if (!r.isEmpty())
        r += QStringLiteral("\r\n");
    mensagens = (r + mensagem).trimmed();
}

// "123456789012345 - 10/05/2024 14:30:00" gives the number and the moment; a text without a hyphen is
// the number alone (the zero moment).
void lerProtocolo(const QString& protocolo, QString& nProt, QDateTime& dhRecbto) {
    // Splits at the first hyphen, so the number itself must not contain one. The slashes of the
    // date do not interfere.
    const qsizetype hifen = protocolo.indexOf(u'-');
    if (hifen < 0) {
        nProt = protocolo.trimmed();
        dhRecbto = QDateTime();
        return;
    }
    nProt = protocolo.left(hifen).trimmed();
    // The format must match in full: a moment without seconds, such as "10/05/2024 14:30", gives
    // an invalid QDateTime while the number is still returned.
    dhRecbto =
        QDateTime::fromString(protocolo.mid(hifen + 1).trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace

// Builds a single record in three steps: defaults, then what the document adds, then the owner's
// settings. The order matters, because the document step overwrites some of the defaults, and the
// warnings it gathers go into Mensagem0 afterwards.
void TRUVeNFeFRClass::CarregaParametros() {
    definirParametros(FParametros);
    Tabela& t = FParametros;
    TRUVeNFeDANFEClass& o = *FOwner;
    t.Append();
    // The enum's ordinal is stored as text, so reordering its values would change what the layouts
    // read.
    t.FieldByName("poscanhoto").SetAsString(QString::number(int(o.PosCanhoto)));
    t.FieldByName("poscanhotolayout").SetAsString(QString::number(int(o.PosCanhotoLayout)));
    t.FieldByName("ResumoCanhoto").SetAsString(QString());
    t.FieldByName("Mensagem0").SetAsString(QString());
    t.FieldByName("Contingencia_ID").SetAsString(QString());
    // The default consultation text; the contingency case below blanks it.
    t.FieldByName("ConsultaAutenticidade")
        .SetAsString(QStringLiteral("Consulta de autenticidade no portal nacional da NF-e\r"
                                    "www.nfe.fazenda.gov.br/portal ou no site da Sefaz autorizadora"));
    t.FieldByName("ExibeICMSDesoneradoComoDesconto").SetAsBoolean(o.ExibeICMSDesoneradoComoDesconto);

    QString mensagens;
    // A document with an empty ID counts as none: no warnings, receipt summary, protocol or item
    // count.
    if (FNFe && !FNFe->infNFe.ID.isEmpty()) {
        const TNFe& n = *FNFe;
        const TProcNFe& proc = n.procNFe();
        // The owner's own text replaces the whole summary. Otherwise it is composed, for example
        // "Emissão: 10/05/2024  Dest/Reme: " plus the name and "  Valor Total: 1.234,56".
        if (o.ExibeResumoCanhoto)
            t.FieldByName("ResumoCanhoto")
                .SetAsString(!o.TextoResumoCanhoto.isEmpty()
                                 ? o.TextoResumoCanhoto
                                 : QStringLiteral("Emissão: ") + FormatarData(n.Ide.dEmi) +
                                       QStringLiteral("  Dest/Reme: ") + n.Dest.xNome +
                                       QStringLiteral("  Valor Total: ") +
                                       FormatarDuasCasas(n.Total.ICMSTot.vNF.toDouble()));

        // The tests are independent and their order is the printed order. A cancelled homologation
        // document gets "SEM VALOR FISCAL" and, on the next line, "NFE CANCELADA".
        if (n.Ide.tpAmb == TRUVeTipoAmbiente::taHomologacao)
            acrescentarMensagem(mensagens, QStringLiteral("SEM VALOR FISCAL"));
        // The owner's flag lets a printout show the cancellation even when the document's own
        // status does not.
        if (TRUVeNFe::CstatCancelada(proc.cStat) || o.Cancelada)
            acrescentarMensagem(mensagens, QStringLiteral("NFE CANCELADA"));
        if (denegacao(proc.cStat))
            acrescentarMensagem(mensagens, QStringLiteral("NFe DENEGADA pelo Fisco"));
        // Either protocol, the owner's or the document's, is enough to suppress this warning.
        if (o.Protocolo.isEmpty() && proc.nProt.isEmpty())
            acrescentarMensagem(mensagens, QStringLiteral("Sem Autorização de Uso da SEFAZ"));
        if (n.Ide.tpImp == talvex::dfe::TRUVeTipoImpressao::tiSimplificado)
            acrescentarMensagem(mensagens, QStringLiteral("EMISSÃO NORMAL"));

        const QString protocolo = proc.nProt + u' ' + FormatarDataHora(proc.dhRecbto);
        // Sets the three protocol fields together, so that the printed text, number and moment
        // come from the same answer. Shared by the off-line case and the default one.
        auto protocoloDoDocumento = [&] {
            t.FieldByName("Contingencia_Valor").SetAsString(protocolo);
            t.FieldByName("nProt").SetAsString(proc.nProt);
            t.FieldByName("dhRecbto").SetAsDateTime(proc.dhRecbto);
        };
        switch (n.Ide.tpEmis) {
        case TRUVeTipoEmissao::teContingencia:
        case TRUVeTipoEmissao::teFSDA: {
            // These two emission types show a generated contingency key in place of a protocol:
            // the raw key in Contingencia_ID, the formatted one in Contingencia_Valor. nProt and
            // dhRecbto stay unset.
            const QString chave = TRUVeNFe::GerarChaveContingencia(n);
            t.FieldByName("Contingencia_ID").SetAsString(chave);
            t.FieldByName("ChaveAcesso_Descricao").SetAsString(QStringLiteral("CHAVE DE ACESSO"));
            t.FieldByName("Contingencia_Descricao").SetAsString(QStringLiteral("DADOS DA NF-E"));
            t.FieldByName("Contingencia_Valor").SetAsString(RUVeDFeUtil::FormatarChaveAcesso(chave));
            t.FieldByName("ConsultaAutenticidade").SetAsString(QString());
            break;
        }
        case TRUVeTipoEmissao::teDPEC:
            // Here the document's own protocol goes before the owner's, the reverse of the default
            // case. With neither, the caption is the DPEC one and Contingencia_Valor stays unset.
            if (!proc.nProt.isEmpty()) {
                t.FieldByName("Contingencia_Descricao")
                    .SetAsString(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));
                t.FieldByName("Contingencia_Valor").SetAsString(protocolo);
            } else {
                t.FieldByName("Contingencia_Descricao")
                    .SetAsString(QStringLiteral("NÚMERO DE REGISTRO DPEC"));
                if (!o.Protocolo.isEmpty())
                    t.FieldByName("Contingencia_Valor").SetAsString(o.Protocolo);
            }
            break;
        // Only the protocol values are set; the key and protocol captions are left unset.
        case TRUVeTipoEmissao::teOffLine:
            protocoloDoDocumento();
            break;
        default: {
            t.FieldByName("ChaveAcesso_Descricao").SetAsString(QStringLiteral("CHAVE DE ACESSO"));
            t.FieldByName("Contingencia_ID").SetAsString(QString());
            QString descricao = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
            // Cancellation is tested first, so a printout flagged as cancelled by the owner keeps
            // that caption even with a denial status.
            if (o.Cancelada || cancelamento(proc.cStat))
                descricao = QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO");
            else if (denegacao(proc.cStat))
                descricao = QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO");
            t.FieldByName("Contingencia_Descricao").SetAsString(descricao);
            // nProt and dhRecbto stay unset here, as there is no protocol to take them from.
            if (o.Protocolo.isEmpty() && proc.nProt.isEmpty()) {
                t.FieldByName("Contingencia_Valor")
                    .SetAsString(QStringLiteral("NFe sem Autorização de Uso da SEFAZ"));
            } else if (o.Protocolo.isEmpty()) {
                protocoloDoDocumento();
            } else {
                // The owner's protocol wins over the document's. It is printed whole, and
                // lerProtocolo splits it only to fill the number and the moment.
                t.FieldByName("Contingencia_Valor").SetAsString(o.Protocolo);
                QString nProt;
                QDateTime dhRecbto;
                lerProtocolo(o.Protocolo, nProt, dhRecbto);
                t.FieldByName("nProt").SetAsString(nProt);
                t.FieldByName("dhRecbto").SetAsDateTime(dhRecbto);
            }
            break;
        }
        }
        t.FieldByName("QtdeItens").SetAsInteger(n.Det.Count());
    }

    // LF then CR before the watermark, as the layouts expect it.
    if (!mensagens.isEmpty())
        mensagens += QStringLiteral("\n\r");
    // Written whether or not there is a document, so the watermark text appears alone when no
    // warning applies.
    t.FieldByName("Mensagem0").SetAsString(mensagens + MarcaDaguaMSG);
    t.FieldByName("LogoExpandido")
        .SetAsString(o.ExpandeLogoMarca ? QStringLiteral("1") : QStringLiteral("0"));
    t.FieldByName("Sistema").SetAsString(o.Sistema.isEmpty() ? DFeCreditoSistema() : o.Sistema);
    // The separator is part of the value, so a missing user leaves no stray dash.
    t.FieldByName("Usuario").SetAsString(o.Usuario.isEmpty() ? QString() : QStringLiteral(" - ") + o.Usuario);
    t.FieldByName("Site").SetAsString(o.Site);
    t.FieldByName("Email").SetAsString(o.Email);
    t.FieldByName("Desconto")
        .SetAsString(o.ImprimeDescPorPercentual ? QStringLiteral("%") : QStringLiteral("VALOR"));
    t.FieldByName("TotalLiquido")
        .SetAsString(o.ImprimeTotalLiquido ? QStringLiteral("LÍQUIDO") : QStringLiteral("TOTAL"));
    t.FieldByName("LinhasPorPagina").SetAsInteger(0);
    t.FieldByName("ExpandirDadosAdicionaisAuto")
        .SetAsString(o.ExpandirDadosAdicionaisAuto ? QStringLiteral("S") : QStringLiteral("N"));
    // Stored as a pattern with its placeholder still unfilled; the decimal places travel
    // separately in Casas_qCom and Casas_vUnCom.
    t.FieldByName("sDisplayFormat").SetAsString(QStringLiteral(",0.%.*d"));
    const TCasasDecimais& casas = o.CasasDecimais();
    t.FieldByName("iFormato").SetAsInteger(int(casas.Formato));
    t.FieldByName("Mask_qCom").SetAsString(casas.MaskqCom);
    t.FieldByName("Mask_vUnCom").SetAsString(casas.MaskvUnCom);
    t.FieldByName("Casas_qCom").SetAsInteger(casas.qCom());
    t.FieldByName("Casas_vUnCom").SetAsInteger(casas.vUnCom());
    t.FieldByName("ImprimeDescAcrescItem").SetAsInteger(int(o.ImprimeDescAcrescItem));

    // Without a logo both Imagem and LogoCarregado stay unset. With one, Imagem keeps the owner's
    // text as given and LogoCarregado gets the bytes.
    if (!o.Logo.isEmpty()) {
        t.FieldByName("Imagem").SetAsString(o.Logo);
        QByteArray bytes;
        // Image data may hold any byte, a zero among them, which no file name does.
        if (!o.Logo.contains(QChar(u'\0')) && QFileInfo(o.Logo).isFile()) {
            QFile arquivo(o.Logo);
            // A logo file that exists but cannot be opened stops the load with an error instead of
            // printing without the logo.
            if (!arquivo.open(QIODevice::ReadOnly))
                throw ERUVeException(QStringLiteral("Não foi possível ler o arquivo do logotipo %1: %2")
                                         .arg(o.Logo, arquivo.errorString()));
            bytes = arquivo.readAll();
        } else {
            // The logo handed over as its image data: one byte per character.
            bytes = o.Logo.toLatin1();
        }
        t.FieldByName("LogoCarregado").SetValue(bytes);
    }
    t.First();
}
