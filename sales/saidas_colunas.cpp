/*
 * Builds pieces of SQL that cannot travel as plain bound values: column names and PostgreSQL array
 * texts. A column name is looked up in one of two fixed lists and comes back in double quotes, so
 * a caller's text reaches a statement only when it equals a listed name. Codes are parsed to
 * integers and written again, and texts are escaped, so the array form holds whatever they
 * contain.
 */
#include "sales/saidas_colunas.h"

#include "sales/sales_exceptions.h"

namespace talvex::sales {

const QStringList& colunasVendas() {
    // Split once, on the first call, and shared by reference afterwards. Adjacent literals join
    // before the split, so "NUM_" followed by "CF," is the single name NUM_CF. Pieces are not
    // trimmed: a space beside a comma would become part of a name and make colunaPermitida refuse
    // it.
    static const QStringList colunas =
        QStringLiteral(
            "CODVENDA,CODCLI,CODVEND,CODFORN,CODTRANSP,CODDEPTO,CODCOBRADOR,NOME_EMPRESA,NOME_CLI_VENDA,"
            "CPF_VENDA,MSG_CLI,DATA,DATANF,DATA_OPERADOR,OPERADOR,DATAINI,DATAFIM,DATA_ENTREGA,DATA_EMAIL,"
            "VCTO_DUPLICATA,ENTRADA_SAIDA,CODCFOP,NUMCFOP,CODORC,CODSERV,N_PEDIDO,N_PED_CLI,"
            "NUM_PEDIDO_CLIENTE_VENDA,CODFECHAMENTO,CODVEICULO,PLACA_DESC_VEIC,ID_ROTA,ID_ESTOQUE_LOCALIDADE,"
            "N_PRESENCAS,N_REV,SUBTOTAL,DESCONTO,DESCVALOR,P_ACRESCIMO,TOTAL,VALORFRETE,VALORSEGURO,"
            "DESPESASACES,"
            "VALOR_COMISSAO,VF,VALOR_PAGO,VALOR_TROCO,BASEICMS,VALORICMS,BASEICMS_SUBST,VALORICMS_SUBST,IPI,"
            "VALORPIS,VALORCOFINS,BASEISS,VALORISS,TOTALISS,BASE_INSS,VALOR_INSS,CALC_PIS,CALC_ISS,CALC_INSS,"
            "TOT_VBC_IBS,TOT_V_IBS,TOT_V_IBS_DESON,TOT_VBC_CBS,TOT_V_CBS,TOT_V_CBS_DESON,TOT_VBC_IS,TOT_V_IS,"
            "IND_TRIBUTACAO_REFORMA,CODFORMAPAGTO,PARCELA,N_PARC,AV,AP,TIPOPAGTO,TIPORECTO,DIAVCTO,"
            "VALOR_VISTA_PRAZO,FINANCEIRO_EFETIVADO,PAGTOTOTALEFETIVADO,PAGTOCOMISSAO,FRETECONTA,"
            "FRETEINCLUSO,"
            "PLACA,UF,CODCIDADE,QTDE,ESPECIE,MARCA,NUMERACAO,PESOB,PESOL,TOTAL_PESOL,NF,NF_2,NF_FORM,NFS,NUM_"
            "CF,"
            "CNF,CNFC,CHAVE,CHAVE_REF,REF_CHAVE,FINALIDADE_NFE,IND_FINAL,IND_PRES,IND_INTERMED,"
            "CODINDINTERMED,"
            "TIPO_ENV,MODELO_DF,STATUS_NF,STATUS_COD_ENV,STATUS_COD_RET,STATUS_NF_REC,STATUS_NF_ENV,NF_REC,"
            "NF_PROT,NFCE_PROT,DATA_NF_RECTO,JUSTIFICATIVA,MOTIVO,COM_NF,DADOSADIC,OBS_VENDAS,IDLOTE_CCE,"
            "NSEQEVENTO_CCE,CSTAT_CCE,XCORRECAO_CCE,XMOTIVO_CCE,DHREGEVENTO_CCE,N_CFE,DATA_CFE,C_STAT_CFE,"
            "X_MOTIVO_CFE,CHAVE_CFE,CHAVE_CFE_CAN,DESC_SERV,N_FATURA,SAIDA_GRUPO,COD_SAIDA_NF_GRUPO,"
            "ESTOQUE_NF_GRUPO,SOMENTE_NF,ESTOQUE,DELETADO")
            .split(u',');
    return colunas;
}

const QStringList& colunasItemVenda() {
    // The same joining applies here: "QTDE_" and "KG," give QTDE_KG.
    static const QStringList colunas =
        QStringLiteral(
            "ID_ITEMVENDA,CODVENDA,N_ITEM,CODPROD,CODPROD_COMP,CODPROD_CLIENTE,CODORCIMP,CODCOMPRA,"
            "NUM_PEDIDO_COMPRA,NUM_ITEM_PEDIDO_COMPRA,DESC_ITEM,COMPLEMENTO,DADOS_ADIC_NFE,UNIDADE,NCM_ITEM,"
            "COD_BARRA,VASILHAME,LARG_CM,ALT_CM,TIPO_VENDA,SOMA_VALOR_ITEM,ITEMVEN_QTDE,ITEMVEN_PRECO,QTDE_"
            "KG,"
            "DIVISOR,V_PROD,V_DESC,V_ACRESCIMO,VALOR_FRETE,VALOR_VISTA,VALOR_PED,TOTAL_CUSTO,COMISSAO,"
            "ESTOQUE_SAIDA,NUMCFOP,SIT_TRIB,ICMS_ORIG_ITEM,PERCENTICMS,PERCENTREDICMS,VL_BASE_ICMS,"
            "PERCENTICMS_SUBST,IVA,IVADESC,IVAST,IVASTDESC,PERCENT_CALC_IVA,ITEM_FATOR_PMPF,PERCENTIPI,"
            "BASEIPI,"
            "CST_IPI,PERCENTPIS,CST_PIS,PERCENTCOFINS,CST_COFINS,PERCENTISS,PERCENT_BASE_ISS,PERCENT_INSS,"
            "PERCENT_BASE_INSS,CST_IBS_CBS,COD_CLASSTRIB,ID_CLASSTRIB,VBC_IBS,V_IBS,V_IBS_DESON,VBC_CBS,V_"
            "CBS,"
            "V_CBS_DESON,VBC_IS,V_IS,ALIQ_IBS,P_REDUCAO_IBS,QBC_IBS_ADREM,ALIQ_IBS_ADREM,ALIQ_CBS,P_REDUCAO_"
            "CBS,"
            "QBC_CBS_ADREM,ALIQ_CBS_ADREM,ALIQ_IS")
            .split(u',');
    return colunas;
}

QString colunaPermitida(const QStringList& colunas, const QString& nome) {
    QString n = nome.trimmed();
    // The length test matters for a lone quote mark, which both starts and ends with one. Only one
    // pair is removed, so "CNF" with or without quotes gives CNF.
    if (n.size() >= 2 && n.startsWith(u'"') && n.endsWith(u'"'))
        n = n.mid(1, n.size() - 2);
    // The comparison is case-sensitive, so cnf is refused although CNF is listed.
    if (!colunas.contains(n))
        throw EValorNaoPermitido(QStringLiteral("Coluna inválida: '%1'").arg(nome));
    return u'"' + n + u'"';
}

QList<int> codigosDaLista(const QString& lista) {
    QList<int> codigos;
    // Empty pieces are skipped but blank ones are not: "12,,15" gives 12 and 15, while "12, ,15"
    // raises. A number too large for an int raises too. Order and duplicates are kept.
    for (const QString& parte : lista.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = parte.trimmed().toInt(&ok);
        if (!ok)
            throw EValorNaoPermitido(QStringLiteral("Código inválido na lista: '%1'").arg(parte));
        codigos << n;
    }
    return codigos;
}

QString listaDeCodigos(const QString& lista) {
    QStringList partes;
    for (int n : codigosDaLista(lista))
        partes << QString::number(n);
    // An empty list gives "{}", an empty array, not a null.
    return u'{' + partes.join(u',') + u'}';
}

QString listaDeTextos(const QStringList& textos) {
    QStringList partes;
    for (QString t : textos) {
        // Backslashes are doubled first; in the other order, the ones added before the quotes
        // would be doubled as well. The surrounding quotes keep a comma or brace inside its
        // element.
        t.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        partes << u'"' + t + u'"';
    }
    return u'{' + partes.join(u',') + u'}';
}

} // namespace talvex::sales
