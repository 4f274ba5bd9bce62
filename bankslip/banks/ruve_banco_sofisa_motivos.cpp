// The refusal motive texts Sofisa, Pine, Original and Industrial share, with each one's differences.
#include "bankslip/banks/ruve_banco_sofisa_motivos.h"

namespace talvex::bankslip::sofisaMotivos {

// The texts as Sofisa sends them through Santander (under its own code every en dash is a hyphen), with
// the wording of Original and Industrial where theirs differs.
const std::vector<Motivo>& baixa() {
    // Rows here have only a code and a text. With no third member, textoOriginal falls back to the
    // same text as texto, so both lookups agree on this whole group.
    static const std::vector<Motivo> t = {
        {"05", "Solicitação de baixa para título já baixado ou liquidado"},
        {"06", "Solicitação de baixa para título não registrado no sistema"},
        {"08", "Solicitação de baixa para título em float"},
    };
    // The vector is static, so the reference and the texts in it stay valid for the whole run and
    // callers may keep the pointers they get.
    return t;
}

// Motives for refused instructions. They are a separate group because codes are reused: 20 here is
// a missing free field, while in entrada() it is a non-numeric IOF value. The caller has to choose
// the group that fits the occurrence, as neither lookup can tell.
const std::vector<Motivo>& instrucao() {
    // A third member replaces the text for textoOriginal only. For 38 the two wordings differ by a
    // plus sign, and for 57 by the final full stop. Row 99 carries kNaoLista there instead of a
    // wording; if that constant is an empty string, textoOriginal returns nullptr for 99 while
    // texto still gives the text.
    static const std::vector<Motivo> t = {
        {"04", "Data de vencimento não numérica ou inválida"},
        {"05", "Data de Vencimento inválida ou fora do prazo mínimo"},
        {"14", "Registro em duplicidade"},
        {"19", "Data de desconto inválida ou maior que a data de vencimento"},
        {"20", "Campo livre não informado"},
        {"21", "Título não registrado no sistema"},
        {"22", "Título baixado ou liquidado"},
        {"26", "Espécie de documento inválida"},
        {"27", "Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
        {"28", "Título tem instrução de cartório ativa"},
        {"29", "Título não tem instrução de carteira ativa"},
        {"30", "Existe instrução de não protestar, ativa para o título"},
        {"36", "Valor de permanência (mora) não numérico"},
        {"37", "Título Descontado – Instrução não permitida para a carteira"},
        {"38",
         "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa",
         "Valor do abatimento não numérico ou maior que a soma do valor do título permanência + multa"},
        {"39", "Título em cartório"},
        {"40", "Instrução recusada – Reprovado no Represamento para Análise"},
        {"44", "Título zerado ou em branco; ou não numérico na remessa"},
        {"51", "Tipo/Número de Inscrição Sacador/Avalista Inválido"},
        {"53", "Prazo de vencimento do título excede ao da contratação"},
        {"57",
         "Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo "
         "para protesto inválido.",
         "Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para "
         "protesto inválido"},
        {"AA", "Serviço de cobrança inválido"},
        {"AE", "Título não possui abatimento"},
        {"AG", "Movimento não permitido – Título à vista ou contra apresentação"},
        {"AH", "Cancelamento de valores inválidos"},
        {"AI", "Nossa carteira inválida"},
        {"AK", "Título pertence a outro cliente"},
        {"AU", "Data da ocorrência inválida"},
        {"AY", "Título deve estar em aberto e vencido para acatar protesto"},
        {"CB", "Título possui protesto efetivado/a efetivar hoje"},
        {"CT", "Título já baixado"},
        {"CW", "Título já transferido"},
        {"DO", "Título em Prejuízo"},
        {"JK", "Produto não permite alteração de valor de título"},
        {"JQ", "Título em Correspondente – Não alterar Valor"},
        {"JS", "Título possui Descontos/Abto/Mora/Multa"},
        {"JT", "Título possui Agenda de Protesto/Devolução"},
        {"99", "Ocorrência desconhecida na remessa", kNaoLista},
    };
    // Code order has no meaning to the lookups, which scan from the top, but a code entered twice
    // would always answer with its first row.
    return t;
}

// Motives for refused entries, the longest of the three groups. Codes run from digits to letter
// pairs and are compared as text, so 03 needs its leading zero: a lookup for 3 finds nothing.
const std::vector<Motivo>& entrada() {
    // Some variants differ from the main text only in blanks or punctuation: 36 and 42 end in a
    // space, 57 ends in a full stop, and G1 has a space after the parenthesis. Trimming or tidying
    // these rows would change what textoOriginal returns. The texts hold en dashes, which Latin-1
    // lacks, so a caller must decode them as UTF-8, unlike the plain ASCII codes.
    static const std::vector<Motivo> t = {
        {"03", "CEP inválido – Não temos cobrador – Cobrador não Localizado"},
        {"04", "Sigla do Estado inválida"},
        {"05", "Data de Vencimento inválida ou fora do prazo mínimo"},
        {"06", "Código do Banco inválido"},
        {"08", "Nome do sacado não informado"},
        {"10", "Logradouro não informado"},
        {"14", "Registro em duplicidade"},
        {"19", "Data de desconto inválida ou maior que a data de vencimento"},
        {"20", "Valor de IOF não numérico"},
        {"21", "Movimento para título não cadastrado no sistema"},
        {"22", "Valor de desconto + abatimento maior que o valor do título"},
        {"25", "CNPJ ou CPF do sacado inválido (aceito com restrições)"},
        {"26", "Espécie de documento inválida"},
        {"27", "Data de emissão do título inválida"},
        {"28", "Seu número não informado"},
        {"29", "CEP é igual a espaço ou zeros; ou não numérico"},
        {"30", "Valor do título não numérico ou inválido"},
        {"36", "Valor de permanência (mora) não numérico", "Valor de permanência (mora) não numérico "},
        {"37",
         "Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"},
        {"38", "Valor de desconto/abatimento não numérico ou inválido"},
        {"39", "Valor de abatimento não numérico"},
        {"42", "Título já existente em nossos registros. Nosso número não aceito",
         "Título já existente em nossos registros. Nosso número não aceito "},
        {"43", "Título enviado em duplicidade nesse movimento"},
        {"44", "Título zerado ou em branco; ou não numérico na remessa"},
        {"46", "Título enviado fora da faixa de Nosso Número, estipulada para o cliente",
         "Título enviado fora da faixa de Nosso Número, es1ipulada para o cliente."},
        {"51", "Tipo/Número de Inscrição Sacador/Avalista Inválido"},
        {"52", "Sacador/Avalista não informado"},
        {"53", "Prazo de vencimento do título excede ao da contratação"},
        {"54", "Banco informado não é nosso correspondente 140-142"},
        {"55", "Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
        {"56", "Nosso número no correspondente não foi informado"},
        {"57",
         "Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo "
         "para protesto inválido",
         "Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para "
         "protesto inválido."},
        {"58", "Entradas Rejeitadas – Reprovado no Represamento para Análise"},
        {"60", "CNPJ/CPF do sacado inválido – título recusado"},
        {"87", "Excede Prazo máximo entre emissão e vencimento"},
        {"AA", "Serviço de cobrança inválido"},
        {"AB", "Serviço de \"0\" ou \"5\" e banco cobrador <> zeros"},
        {"AE", "Título não possui abatimento"},
        {"AG", "Movto não permitido para título À Vista/Contra Apresentação"},
        {"AH", "Cancelamento de Valores Inválidos"},
        {"AI", "Nossa carteira inválida"},
        {"AJ", "Modalidade com bancos correspondentes inválida"},
        {"AK", "Título pertence a outro cliente"},
        {"AL", "Sacado impedido de entrar nesta cobrança"},
        {"AT", "Valor Pago Inválido"},
        {"AU", "Data da ocorrência inválida"},
        {"AV", "Valor da tarifa de cobrança inválida"},
        {"AX", "Título em pagamento parcial"},
        {"AY", "Título em Aberto e Vencido para acatar protestol"},
        {"BA", "Banco Correspondente Recebedor não é o Cobrador Atual"},
        {"BB", "Título deve estar em cartório para baixar"},
        {"BC", "Análise gerencial-sacado inválido p/operação crédito"},
        {"BD", "Análise gerencial-sacado inadimplente"},
        {"BE", "Análise gerencial-sacado difere do exigido"},
        {"BF", "Análise gerencial-vencto excede vencto da operação de crédito"},
        {"BG", "Análise gerencial-sacado com baixa liquidez"},
        {"BH", "Análise gerencial-sacado excede concentração"},
        {"CC", "Valor de iof incompatível com a espécie documento"},
        {"CD", "Efetivação de protesto sem agenda válida"},
        {"CE", "Título não aceito - pessoa física"},
        {"CF", "Excede prazo máximo da entrada ao vencimento"},
        {"CG", "Título não aceito – por análise gerencial"},
        {"CH", "Título em espera – em análise pelo banco"},
        {"CJ", "Análise gerencial-vencto do titulo abaixo przcurto"},
        {"CK", "Análise gerencial-vencto do titulo abaixo przlongo"},
        {"CS", "Título rejeitado pela checagem de duplicatas"},
        {"DA", "Análise gerencial – Entrada de Título Descontado com limite cancelado"},
        {"DB", "Análise gerencial – Entrada de Título Descontado com limite vencido"},
        {"DC", "Análise gerencial - cedente com limite cancelado"},
        {"DD", "Análise gerencial – cedente é sacado e teve seu limite cancelado"},
        {"DE", "Análise gerencial - apontamento no Serasa"},
        {"DG", "Endereço sacador/avalista não informado"},
        {"DH", "Cep do sacador/avalista não informado"},
        {"DI", "Cidade do sacador/avalista não informado"},
        {"DJ", "Estado do sacador/avalista inválido ou n informado"},
        {"DM", "Cliente sem Código de Flash cadastrado no cobrador"},
        {"DN", "Título Descontado com Prazo ZERO – Recusado"},
        {"DP", "Data de Referência menor que a Data de Emissão do Título"},
        {"DT", "Nosso Número do Correspondente não deve ser informado"},
        {"EB", "HSBC não aceita endereço de sacado com mais de 38 caracteres"},
        {"G1", "Endereço do sacador incompleto (lei 12.039)", "Endereço do sacador incompleto ( lei 12.039)"},
        {"G2", "Sacador impedido de movimentar"},
        {"G3", "Concentração de cep não permitida"},
        {"G4", "Valor do título não permitido"},
        {"HA", "Serviço e Modalidade Incompatíveis"},
        {"HB", "Inconsistências entre Registros Título e Sacador"},
        {"HC", "Ocorrência não disponível"},
        {"HD", "Título com Aceite"},
        {"HF", "Baixa Liquidez do Sacado"},
        {"HG", "Sacado Informou que não paga Boletos"},
        {"HH", "Sacado não confirmou a Nota Fiscal"},
        {"HI", "Checagem Prévia não Efetuada"},
        {"HJ", "Sacado desconhece compra e Nota Fiscal"},
        {"HK", "Compra e Nota Fiscal canceladas pelo sacado"},
        {"HL", "Concentração além do permitido pela área de Crédito"},
        {"HM", "Vencimento acima do permitido pelo área de Crédito"},
        {"HN", "Excede o prazo limite da operação"},
        {"IX", "Título de Cartão de Crédito não aceita instruções"},
        {"JB", "Título de Cartão de Crédito inválido para o Produto"},
        {"JC", "Produto somente para Cartão de Crédito"},
        {"JH", "CB Direta com operação de Desconto Automático"},
        {"JI", "Espécie de Documento incompatível para produto de Cartão de Crédito"},
    };
    // Callers get the shared table itself, read-only, so the rows are not copied for a lookup.
    return t;
}

// Finds the main text of a code within one group and never looks at the third member, so the
// variant wordings can't come out of here. For G1 it gives "Endereço do sacador incompleto (lei
// 12.039)". The pointer refers to a literal in the table and must not be freed.
const char* texto(const std::vector<Motivo>& grupo, const QString& codigo) {
    // Normalised once before the scan, so " g1 " matches G1. The table side is not normalised,
    // which is why its codes must be stored in upper case and without blanks.
    const QString c = codigo.trimmed().toUpper();
    // A linear scan that stops at the first match; the groups are small enough for this, and no
    // index has to be kept in step with the rows.
    for (const Motivo& m : grupo)
        if (c == QLatin1String(m.codigo))
            return m.texto;
    // An unknown code or an empty group ends here. The null leaves the fallback wording to the
    // caller, who must test for it before building a string.
    return nullptr;
}

// Gives the variant wording where a row has one. The third member has three states: null means the
// main text applies, an empty string means the code is not listed, and anything else is the text
// to use. In instrucao(), 39 gives the main text and 38 its variant.
const char* textoOriginal(const std::vector<Motivo>& grupo, const QString& codigo) {
    for (const Motivo& m : grupo) {
        // The code is compared exactly as received, unlike in texto: "g1" or "G1 " finds nothing
        // here. Callers that want the looser match must trim and raise the case themselves.
        if (codigo != QLatin1String(m.codigo))
            continue;
        // The null test has to precede the next line, which reads the first character of the
        // variant.
        if (!m.original)
            return m.texto;
        // An empty variant ends the search with nullptr instead of falling back to the main text,
        // so a row can be present for texto and absent for this lookup.
        return *m.original ? m.original : nullptr;
    }
    // The same null comes back for an unknown code and for one marked as not listed, so the caller
    // can't tell the two apart.
    return nullptr;
}

} // namespace talvex::bankslip::sofisaMotivos
