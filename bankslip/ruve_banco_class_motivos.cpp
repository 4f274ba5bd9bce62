// The look-ups of a return's motive texts over the bank's motive tables.
#include "bankslip/ruve_banco_class.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"

namespace {
using talvex::bankslip::GrupoMotivos;
using talvex::bankslip::MotivoRejeicao;
using talvex::bankslip::TabelaMotivos;

const GrupoMotivos* grupoDoTipoMotivos(const TabelaMotivos& t, TRUVeTipoOcorrencia tipo) {
    for (const GrupoMotivos& g : t.grupos) {
        if (g.tipos.empty())
            return &g;
        for (TRUVeTipoOcorrencia de : g.tipos)
            if (de == tipo)
                return &g;
    }
    return nullptr;
}

const MotivoRejeicao* linhaDoMotivo(std::span<const MotivoRejeicao> linhas, int codigo) {
    for (const MotivoRejeicao& m : linhas)
        if (m.codigo == codigo)
            return &m;
    return nullptr;
}

// A text of the table with the code in place of "%1"; empty for none.
QString textoComCodigoMotivo(const char* texto, const QString& codigo) {
    if (!texto || !*texto)
        return QString();
    QString s = QString::fromUtf8(texto);
    return s.contains(QLatin1String("%1")) ? s.arg(codigo) : s;
}

// The code as the table's texts show it; `lido` is the code as read.
QString codigoDoMotivo(const TabelaMotivos& t, int codigo, const QString& lido) {
    if (t.comoLido)
        return lido;
    const QString n = QString::number(codigo);
    if (t.largura <= 0)
        return n;
    return t.cortaCodigo ? talvex::bankslip::fitLeft(n, t.largura)
                         : n.rightJustified(t.largura, QLatin1Char('0'));
}

// The text of a code not listed: the group's or the table's, or the table's for a type no group lists.
QString motivoNaoListado(const TabelaMotivos& t, const GrupoMotivos* g, const QString& codigo) {
    if (!g)
        return textoComCodigoMotivo(t.semGrupo, codigo);
    return textoComCodigoMotivo(g->semMotivo ? g->semMotivo : t.semMotivo, codigo);
}

QString textoDoMotivo(const TabelaMotivos& t, const QString& codigo, const char* descricao) {
    if (!t.formato)
        return QString::fromUtf8(descricao);
    return QString::fromUtf8(t.formato).arg(codigo, QString::fromUtf8(descricao));
}

QString motivoPorNumero(const TabelaMotivos& t, TRUVeTipoOcorrencia tipo, int codigo, const QString& lido) {
    const GrupoMotivos* g = grupoDoTipoMotivos(t, tipo);
    const MotivoRejeicao* m = nullptr;
    if (g) {
        m = linhaDoMotivo(g->motivos, codigo);
        if (!m)
            m = linhaDoMotivo(g->comuns, codigo);
        // A row of the bank without a text drops the shared list's.
        if (m && !m->descricao)
            m = nullptr;
        if (!m)
            for (const talvex::bankslip::FaixaMotivos& f : g->faixas)
                if (codigo >= f.de && codigo <= f.ate)
                    return textoComCodigoMotivo(g->naFaixa, codigoDoMotivo(t, codigo, lido));
    }
    if (!m)
        return motivoNaoListado(t, g, codigoDoMotivo(t, codigo, lido));
    return textoDoMotivo(t, codigoDoMotivo(t, codigo, lido), m->descricao);
}

QString motivoPorTexto(const TabelaMotivos& t, TRUVeTipoOcorrencia tipo, const QString& codigo) {
    bool numero = false;
    const QString limpo = codigo.trimmed();
    const int n = limpo.toInt(&numero);
    if (numero)
        return motivoPorNumero(t, tipo, n, codigo);
    const GrupoMotivos* g = grupoDoTipoMotivos(t, tipo);
    if (g && !limpo.isEmpty()) {
        const QString letras = limpo.toUpper();
        for (const talvex::bankslip::MotivoTexto& m : g->letras)
            if (letras == QLatin1String(m.codigo))
                return textoDoMotivo(t, letras, m.descricao);
    }
    return motivoNaoListado(t, g, t.aparaTexto && !t.comoLido ? limpo : codigo);
}
} // namespace

QString talvex::bankslip::motivoDoCodigo(const TabelaMotivos& tabela, TRUVeTipoOcorrencia tipo,
                                         const QString& codigo) {
    return motivoPorTexto(tabela, tipo, codigo);
}

QString talvex::bankslip::motivoLido(QStringView motivos, int indice) {
    return motivos.mid(2 * qsizetype(indice), 2).toString();
}

QString talvex::bankslip::motivoOuZeros(QStringView motivos, int indice) {
    const QString codigo = motivoLido(motivos, indice);
    return codigo.trimmed().isEmpty() ? QStringLiteral("00") : codigo;
}

namespace talvex::bankslip::motivosPadrao {

// FEBRABAN's CNAB 240 table of refusals of entries and instructions, in its older words ("Cedente",
// "Sacado", "Bloqueto").
const std::vector<MotivoRejeicao>& rejeicoes240() {
    static const std::vector<MotivoRejeicao> t = {
        {1, "Código do Banco Inválido"},
        {2, "Código do Registro Detalhe Inválido"},
        {3, "Código do Segmento Inválido"},
        {4, "Código de Movimento Não Permitido para Carteira"},
        {5, "Código de Movimento Inválido"},
        {6, "Tipo/Número de Inscrição do Cedente Inválidos"},
        {7, "Agência/Conta/DV Inválido"},
        {8, "Nosso Número Inválido"},
        {9, "Nosso Número Duplicado"},
        {10, "Carteira Inválida"},
        {11, "Forma de Cadastramento do Título Inválido"},
        {12, "Tipo de Documento Inválido"},
        {13, "Identificação da Emissão do Bloqueto Inválida"},
        {14, "Identificação da Distribuição do Bloqueto Inválida"},
        {15, "Características da Cobrança Incompatíveis"},
        {16, "Data de Vencimento Inválida"},
        {17, "Data de Vencimento Anterior a Data de Emissão"},
        {18, "Vencimento Fora do Prazo de Operação"},
        {19, "Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"},
        {20, "Valor do Título Inválido"},
        {21, "Espécie do Título Inválida"},
        {22, "Espécie do Título Não Permitida para a Carteira"},
        {23, "Aceite Inválido"},
        {24, "Data da Emissão Inválida"},
        {25, "Data da Emissão Posterior a Data de Entrada"},
        {26, "Código de Juros de Mora Inválido"},
        {27, "Valor/Taxa de Juros de Mora Inválido"},
        {28, "Código do Desconto Inválido"},
        {29, "Valor do Desconto Maior ou Igual ao Valor do Título"},
        {30, "Desconto a Conceder Não Confere"},
        {31, "Concessão de Desconto - Já Existe Desconto Anterior"},
        {32, "Valor do IOF Inválido"},
        {33, "Valor do Abatimento Inválido"},
        {34, "Valor do Abatimento Maior ou Igual ao Valor do Título"},
        {35, "Valor a Conceder Não Confere"},
        {36, "Concessão de Abatimento - Já Existe Abatimento Anterior"},
        {37, "Código para Protesto Inválido"},
        {38, "Prazo para Protesto Inválido"},
        {39, "Pedido de Protesto Não Permitido para o Título"},
        {40, "Título com Ordem de Protesto Emitida"},
        {41, "Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"},
        {42, "Código para Baixa/Devolução Inválido"},
        {43, "Prazo para Baixa/Devolução Inválido"},
        {44, "Código da Moeda Inválido"},
        {45, "Nome do Sacado Não Informado"},
        {46, "Tipo/Número de Inscrição do Sacado Inválidos"},
        {47, "Endereço do Sacado Não Informado"},
        {48, "CEP Inválido"},
        {49, "CEP Sem Praça de Cobrança (Não Localizado)"},
        {50, "CEP Referente a um Banco Correspondente"},
        {51, "CEP incompatível com a Unidade da Federação"},
        {52, "Unidade da Federação Inválida"},
        {53, "Tipo/Número de Inscrição do Sacador/Avalista Inválidos"},
        {54, "Sacador/Avalista Não Informado"},
        {55, "Nosso número no Banco Correspondente Não Informado"},
        {56, "Código do Banco Correspondente Não Informado"},
        {57, "Código da Multa Inválido"},
        {58, "Data da Multa Inválida"},
        {59, "Valor/Percentual da Multa Inválido"},
        {60, "Movimento para Título Não Cadastrado"},
        {61, "Alteração da Agência Cobradora/DV Inválida"},
        {62, "Tipo de Impressão Inválido"},
        {63, "Entrada para Título já Cadastrado"},
        {64, "Número da Linha Inválido"},
        {65, "Código do Banco para Débito Inválido"},
        {66, "Agência/Conta/DV para Débito Inválido"},
        {67, "Dados para Débito incompatível com a Identificação da Emissão do Bloqueto"},
        {68, "Débito Automático Agendado"},
        {69, "Débito Não Agendado - Erro nos Dados da Remessa"},
        {70, "Débito Não Agendado - Sacado Não Consta do Cadastro de Autorizante"},
        {71, "Débito Não Agendado - Cedente Não Autorizado pelo Sacado"},
        {72, "Débito Não Agendado - Cedente Não Participa da Modalidade Débito Automático"},
        {73, "Débito Não Agendado - Código de Moeda Diferente de Real (R$)"},
        {74, "Débito Não Agendado - Data Vencimento Inválida"},
        {75, "Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"},
        {76, "Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"},
        {77, "Transferência para Desconto Não Permitida para a Carteira do Título"},
        {78, "Data Inferior ou Igual ao Vencimento para Débito Automático"},
        {79, "Data Juros de Mora Inválido"},
        {80, "Data do Desconto Inválida"},
        {81, "Tentativas de Débito Esgotadas - Baixado"},
        {82, "Tentativas de Débito Esgotadas - Pendente"},
        {83, "Limite Excedido"},
        {84, "Número Autorização Inexistente"},
        {85, "Título com Pagamento Vinculado"},
        {86, "Seu Número Inválido"},
        {87, "e-mail/SMS enviado"},
        {88, "e-mail Lido"},
        {89, "e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"},
        {90, "e-mail devolvido - caixa postal cheia"},
        {91, "e-mail/número do celular do sacado não informado"},
        {92, "Sacado optante por Bloqueto Eletrônico - e-mail não enviado"},
        {93, "Código para emissão de bloqueto não permite envio de e-mail"},
        {94, "Código da Carteira inválido para envio e-mail."},
        {95, "Contrato não permite o envio de e-mail"},
    };
    return t;
}

// The 240 list with each code before its text ("01-...").
const std::vector<MotivoRejeicao>& tarifas() {
    static const std::vector<QByteArray> textos = [] {
        std::vector<QByteArray> v;
        for (const MotivoRejeicao& m : tarifas240())
            v.push_back(QByteArray::number(m.codigo).rightJustified(2, '0') + '-' + m.descricao);
        return v;
    }();
    static const std::vector<MotivoRejeicao> t = [] {
        std::vector<MotivoRejeicao> v;
        for (std::size_t i = 0; i < textos.size(); ++i)
            v.push_back({tarifas240()[i].codigo, textos[i].constData()});
        return v;
    }();
    return t;
}

const std::vector<MotivoRejeicao>& baixas() {
    static const std::vector<MotivoRejeicao> t = {
        {0, "00-Solicitada pelo cliente"},
        {14, "14-Protestado"},
        {15, "15-Título Excluído"},
        {18, "18-Por alteração de carteira"},
        {19, "19-Débito automático"},
        {31, "31-Liquidado anteriormente"},
        {32, "32-Habilitado em processo"},
        {33, "33-Incobrável por nosso intermédio"},
        {34, "34-Transferido para créditos em liquidação"},
        {46, "46-Por alteração da variação"},
        {47, "47-Por alteração da variação"},
        {51, "51-Acerto"},
        {90, "90-Baixa automática"},
    };
    return t;
}

const std::vector<MotivoRejeicao>& entradas() {
    static const std::vector<MotivoRejeicao> t = {
        {0, "00-Por meio magnético"},
        {11, "11-Por via convencional"},
        {16, "16-Por alteração do código do cedente"},
        {17, "17-Por alteração da variação"},
        {18, "18-Por alteração de carteira"},
    };
    return t;
}

const std::vector<MotivoRejeicao>& liquidacoes400() {
    static const std::vector<MotivoRejeicao> t = {
        {1, "01-Liquidação normal"},
        {2, "02-Liquidação parcial"},
        {3, "03-Liquidação por saldo"},
        {4, "04-Liquidação com cheque a compensar"},
        {5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
        {7, "07-Liquidação na apresentação"},
        {9, "09-Liquidação em cartório"},
    };
    return t;
}

const std::vector<MotivoRejeicao>& liquidacoes240() {
    static const std::vector<MotivoRejeicao> t = {
        {1, "Por Saldo"},
        {2, "Por Conta"},
        {3, "Liquidação no Guichê de Caixa em Dinheiro"},
        {4, "Compensação Eletrônica"},
        {5, "Compensação Convencional"},
        {6, "Por Meio Eletrônico"},
        {7, "Após Feriado Local"},
        {8, "Em Cartório"},
        {9, "Comandada Banco"},
        {10, "Comandada Cliente Arquivo"},
        {11, "Comandada Cliente On-line"},
        {12, "Decurso Prazo - Cliente"},
        {13, "Decurso Prazo - Banco"},
        {14, "Protestado"},
        {15, "Título Excluído"},
        {30, "Liquidação no Guichê de Caixa em Cheque"},
        {31, "Liquidação em banco correspondente"},
        {32, "Liquidação Terminal de Auto-Atendimento"},
        {33, "Liquidação na Internet (Home banking)"},
        {34, "Liquidado Office Banking"},
        {35, "Liquidado Correspondente em Dinheiro"},
        {36, "Liquidado Correspondente em Cheque"},
        {37, "Liquidado por meio de Central de Atendimento (Telefone)"},
    };
    return t;
}

const std::vector<MotivoRejeicao>& tarifas240() {
    static const std::vector<MotivoRejeicao> t = {
        {1, "Tarifa de Extrato de Posição"},
        {2, "Tarifa de Manutenção de Título Vencido"},
        {3, "Tarifa de Sustação"},
        {4, "Tarifa de Protesto"},
        {5, "Tarifa de Outras Instruções"},
        {6, "Tarifa de Outras Ocorrências"},
        {7, "Tarifa de Envio de Duplicata ao Sacado"},
        {8, "Custas de Protesto"},
        {9, "Custas de Sustação de Protesto"},
        {10, "Custas de Cartório Distribuidor"},
        {11, "Custas de Edital"},
        {12, "Tarifa Sobre Devolução de Título Vencido"},
        {13, "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
        {14, "Tarifa Sobre Reapresentação Automática"},
        {15, "Tarifa Sobre Rateio de Crédito"},
        {16, "Tarifa Sobre Informações Via Fax"},
        {17, "Tarifa Sobre Prorrogação de Vencimento"},
        {18, "Tarifa Sobre Alteração de Abatimento/Desconto"},
        {19, "Tarifa Sobre Arquivo mensal (Em Ser)"},
        {20, "Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
    };
    return t;
}

} // namespace talvex::bankslip::motivosPadrao

const TabelaMotivos* TRUVeBancoClass::MotivosDoLayout(const TabelaMotivos& A240,
                                                      const TabelaMotivos& A400) const {
    return boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240 ? &A240 : &A400;
}

QString TRUVeBancoClass::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    const TabelaMotivos* t = MotivosRejeicao();
    if (!t || !t->porNumero)
        return QString();
    const QString lido = QString::number(CodMotivo);
    if (t->numeroComoTexto)
        return motivoPorTexto(*t, TipoOcorrencia,
                              t->largura > 0 ? talvex::bankslip::fitLeft(lido, t->largura) : lido);
    return motivoPorNumero(*t, TipoOcorrencia, CodMotivo, lido);
}

QString TRUVeBancoClass::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                                      const QString& CodMotivo) {
    const TabelaMotivos* t = MotivosRejeicao();
    if (!t || !t->porTexto)
        return QString();
    return talvex::bankslip::motivoDoCodigo(*t, TipoOcorrencia, CodMotivo);
}
