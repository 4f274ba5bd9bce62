// The standard CNAB 240 file and batch headers and trailers and segment S a bank's table changes, filled
// from the assignor, the title and the hooks; segments P, Q and R are filled beside the other codes.
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QDateTime>
#include <array>
#include <cstdlib>
#include <initializer_list>

namespace {

using talvex::bankslip::CnabRecordLayout;
using talvex::bankslip::CnabRecordWriter;

using Remessa240Registro = talvex::bankslip::RemessaRegistro;

// The assignor's kind, tax id, agreement, branch and account with their digits and name, as both headers
// carry them.
Remessa240Registro& remessa240Cedente(Remessa240Registro& r, const TRUVeCedente& c,
                                      const QString& tipoInscricao, const QString& agenciaDigito,
                                      const QString& contaDigito) {
    return r.texto("tipoInscricao", tipoInscricao)
        .texto("inscricao", c.CNPJCPF())
        .texto("convenio", c.Convenio)
        .texto("agencia", c.Agencia())
        .texto("agenciaDigito", agenciaDigito)
        .texto("conta", c.Conta())
        .texto("contaDigito", contaDigito)
        .texto("digitoAgenciaConta", c.DigitoVerificadorAgenciaConta)
        .texto("nomeEmpresa", c.Nome);
}

// The fields of a standard record that a bank's table leaves to the writer, each the table's own field or
// none, found once for the table a file writes all its titles with.
template <std::size_t N> class Remessa240Campos {
public:
    using Preenche = bool (*)(const CnabRecordLayout&, const char*);
    Remessa240Campos(const std::array<const char*, N>& ids, Preenche preenche)
        : m_ids(ids), m_preenche(preenche) {}

    const std::array<const talvex::bankslip::CnabField*, N>& de(const CnabRecordLayout& layout) {
        if (&layout != m_layout || layout.fields.data() != m_dados || layout.fields.size() != m_tamanho) {
            for (std::size_t i = 0; i < N; ++i)
                m_campos[i] = m_preenche(layout, m_ids[i]) ? &layout.field(m_ids[i]) : nullptr;
            m_layout = &layout;
            m_dados = layout.fields.data();
            m_tamanho = layout.fields.size();
        }
        return m_campos;
    }

private:
    const std::array<const char*, N>& m_ids;
    Preenche m_preenche;
    const CnabRecordLayout* m_layout = nullptr;
    const talvex::bankslip::CnabField* m_dados = nullptr;
    std::size_t m_tamanho = 0;
    std::array<const talvex::bankslip::CnabField*, N> m_campos{};
};

} // namespace

bool TRUVeBancoClass::CampoPreenchido(const CnabRecordLayout& ALayout, const char* AId) {
    const int i = ALayout.indexOf(AId);
    if (i < 0)
        return false;
    const talvex::bankslip::CnabKind kind = ALayout.fields[std::size_t(i)].kind;
    return kind != talvex::bankslip::CnabKind::Constant && kind != talvex::bankslip::CnabKind::Blanks &&
           kind != talvex::bankslip::CnabKind::Zeros;
}

CnabRecordWriter TRUVeBancoClass::HeaderArquivo240(const CnabRecordLayout& ALayout, int ANumeroRemessa,
                                                   const QDateTime& AAgora) {
    Remessa240Registro r(ALayout, &CampoPreenchido);
    r.contagem("banco", Numero());
    return remessa240Cedente(r, *boleto()->Cedente(), DefineTipoInscricaoCedente(), DefineAgenciaDigito(),
                             DefineContaDigito())
        .texto("nomeBanco", Nome())
        .contagem("remessaRetorno", 1)
        .data("dataGeracao", AAgora.date())
        .hora("horaGeracao", AAgora.time())
        .contagem("numeroArquivo", ANumeroRemessa)
        .contagem("versaoLayout", fpLayoutVersaoArquivo)
        .texto("densidade", fpDensidadeGravacao)
        .registro();
}

CnabRecordWriter TRUVeBancoClass::HeaderLote240(const CnabRecordLayout& ALayout, int ANumeroRemessa,
                                                const QDateTime& AAgora) {
    Remessa240Registro r(ALayout, &CampoPreenchido);
    r.contagem("banco", Numero())
        .contagem("lote", 1)
        .texto("operacao", QStringLiteral("R"))
        .contagem("servico", 1)
        .contagem("versaoLayout", fpLayoutVersaoLote);
    return remessa240Cedente(r, *boleto()->Cedente(), DefineTipoInscricaoCedente(), DefineAgenciaDigito(),
                             DefineContaDigito())
        .contagem("numeroArquivo", ANumeroRemessa)
        .data("dataGravacao", AAgora.date())
        .registro();
}

CnabRecordWriter TRUVeBancoClass::SegmentoS240(const CnabRecordLayout& ALayout, const QString& AMovimento,
                                               int ASequencial, QStringView ATexto) {
    return Remessa240Registro(ALayout, &CampoPreenchido)
        .contagem("banco", Numero())
        .contagem("lote", 1)
        .contagem("sequencial", ASequencial)
        .texto("movimento", AMovimento)
        .mensagens({"mensagem5", "mensagem6", "mensagem7", "mensagem8", "mensagem9"}, ATexto)
        .registro();
}

CnabRecordWriter TRUVeBancoClass::TrailerLote240(const CnabRecordLayout& ALayout, int ARegistrosLote) {
    return Remessa240Registro(ALayout, &CampoPreenchido)
        .contagem("banco", Numero())
        .contagem("lote", 1)
        .contagem("quantidadeRegistros", ARegistrosLote)
        .contagem("quantidadeSimples", QtdRegsCobranca)
        .valor("valorSimples", VlrRegsCobranca)
        .registro();
}

CnabRecordWriter TRUVeBancoClass::TrailerArquivo240(const CnabRecordLayout& ALayout, int ARegistrosArquivo) {
    return Remessa240Registro(ALayout, &CampoPreenchido)
        .contagem("banco", Numero())
        .contagem("quantidadeLotes", 1)
        .contagem("quantidadeRegistros", ARegistrosArquivo)
        .registro();
}

namespace {

enum CampoP {
    pBanco,
    pLote,
    pSequencial,
    pMovimento,
    pAgencia,
    pAgenciaDigito,
    pConta,
    pContaDigito,
    pDigitoAgenciaConta,
    pNossoNumero,
    pCarteira,
    pTipoDocumento,
    pEmissao,
    pDistribuicao,
    pNumeroDocumento,
    pVencimento,
    pValor,
    pEspecie,
    pAceite,
    pDataDocumento,
    pCodigoMora,
    pDataMora,
    pMora,
    pCodigoDesconto,
    pDataDesconto,
    pDesconto,
    pIof,
    pAbatimento,
    pUsoEmpresa,
    pCodigoProtesto,
    pDiasProtesto,
    pCodigoBaixa,
    pDiasBaixa,
    pTotal
};
constexpr std::array<const char*, pTotal> remessa240CamposP = {
    "banco",        "lote",          "sequencial",
    "movimento",    "agencia",       "agenciaDigito",
    "conta",        "contaDigito",   "digitoAgenciaConta",
    "nossoNumero",  "carteira",      "tipoDocumento",
    "emissao",      "distribuicao",  "numeroDocumento",
    "vencimento",   "valor",         "especie",
    "aceite",       "dataDocumento", "codigoMora",
    "dataMora",     "mora",          "codigoDesconto",
    "dataDesconto", "desconto",      "iof",
    "abatimento",   "usoEmpresa",    "codigoProtesto",
    "diasProtesto", "codigoBaixa",   "diasBaixa",
};

enum CampoQ {
    qBanco,
    qLote,
    qSequencial,
    qMovimento,
    qTipoInscricao,
    qInscricao,
    qNome,
    qEndereco,
    qBairro,
    qCep,
    qCidade,
    qUf,
    qTipoInscricaoAvalista,
    qInscricaoAvalista,
    qNomeAvalista,
    qTotal
};
constexpr std::array<const char*, qTotal> remessa240CamposQ = {
    "banco",
    "lote",
    "sequencial",
    "movimento",
    "tipoInscricao",
    "inscricao",
    "nome",
    "endereco",
    "bairro",
    "cep",
    "cidade",
    "uf",
    "tipoInscricaoAvalista",
    "inscricaoAvalista",
    "nomeAvalista",
};

enum CampoR { rBanco, rLote, rSequencial, rMovimento, rCodigoMulta, rDataMulta, rMulta, rTotal };
constexpr std::array<const char*, rTotal> remessa240CamposR = {
    "banco", "lote", "sequencial", "movimento", "codigoMulta", "dataMulta", "multa",
};

} // namespace

CnabRecordWriter TRUVeBancoClass::SegmentoP240(const CnabRecordLayout& ALayout, TRUVeTitulo* ATitulo,
                                               const QString& AMovimento, int ASequencial) {
    thread_local Remessa240Campos<pTotal> campos(remessa240CamposP, &CampoPreenchido);
    const auto& f = campos.de(ALayout);
    const TRUVeCedente* c = boleto()->Cedente();
    TRUVeTitulo* t = ATitulo;
    CnabRecordWriter p(ALayout);
    if (f[pBanco])
        p.setCount(*f[pBanco], Numero());
    // A remittance is one batch.
    if (f[pLote])
        p.setCount(*f[pLote], 1);
    if (f[pSequencial])
        p.setCount(*f[pSequencial], ASequencial);
    if (f[pMovimento])
        p.set(*f[pMovimento], AMovimento);
    if (f[pAgencia])
        p.set(*f[pAgencia], c->Agencia());
    if (f[pAgenciaDigito])
        p.set(*f[pAgenciaDigito], DefineAgenciaDigito());
    if (f[pConta])
        p.set(*f[pConta], c->Conta());
    if (f[pContaDigito])
        p.set(*f[pContaDigito], DefineContaDigito());
    if (f[pDigitoAgenciaConta])
        p.set(*f[pDigitoAgenciaConta], DefineDigitoAgenciaConta());
    if (f[pNossoNumero])
        p.set(*f[pNossoNumero], DefineNossoNumero240(t));
    if (f[pCarteira])
        p.set(*f[pCarteira], DefineCaracteristicaTitulo(t));
    if (f[pTipoDocumento])
        p.set(*f[pTipoDocumento], DefineTipoDocumento());
    if (f[pEmissao])
        p.set(*f[pEmissao], DefineResponsavelEmissao());
    if (f[pDistribuicao])
        p.set(*f[pDistribuicao], DefineCarteiraEnvio(t));
    if (f[pNumeroDocumento])
        p.set(*f[pNumeroDocumento], t->NumeroDocumento);
    if (f[pVencimento])
        p.setDate(*f[pVencimento], t->Vencimento());
    if (f[pValor])
        p.setAmount(*f[pValor], t->ValorDocumento());
    if (f[pEspecie])
        p.set(*f[pEspecie], DefineEspecieDoc(t));
    if (f[pAceite])
        p.set(*f[pAceite], DefineAceite(t));
    if (f[pDataDocumento])
        p.setDate(*f[pDataDocumento], t->DataDocumento);
    if (f[pCodigoMora])
        p.set(*f[pCodigoMora], DefineCodigoMoraJuros(t));
    if (f[pDataMora])
        p.set(*f[pDataMora], DefineDataMoraJuros(t, QStringLiteral("ddmmyyyy")));
    if (f[pMora])
        p.setAmount(*f[pMora], t->ValorMoraJuros > 0 ? (long double)t->ValorMoraJuros : 0.0L);
    if (f[pCodigoDesconto])
        p.set(*f[pCodigoDesconto], DefineCodigoDesconto(t));
    if (f[pDataDesconto])
        p.set(*f[pDataDesconto], DefineDataDesconto(t, QStringLiteral("ddmmyyyy")));
    if (f[pDesconto])
        p.setAmount(*f[pDesconto], t->ValorDesconto > Currency(0) ? t->ValorDesconto : Currency(0));
    if (f[pIof])
        p.setAmount(*f[pIof], t->ValorIOF);
    if (f[pAbatimento])
        p.setAmount(*f[pAbatimento], t->ValorAbatimento);
    if (f[pUsoEmpresa])
        p.set(*f[pUsoEmpresa], t->SeuNumero);
    // Protest only with its date and at least a day; otherwise "do not protest".
    const bool protesto = t->DataProtesto().isValid() && t->DiasDeProtesto() >= 1;
    if (f[pCodigoProtesto])
        p.set(*f[pCodigoProtesto], protesto ? DefineTipoDiasProtesto(t) : QStringLiteral("3"));
    if (f[pDiasProtesto])
        p.setCount(*f[pDiasProtesto], protesto ? t->DiasDeProtesto() : 0);
    const bool baixa = t->DataBaixa.isValid() && t->DataBaixa > t->Vencimento();
    if (f[pCodigoBaixa])
        p.set(*f[pCodigoBaixa], baixa ? "1" : "2");
    if (baixa && f[pDiasBaixa]) {
        const qint64 dias = t->Vencimento().daysTo(t->DataBaixa);
        if (f[pDiasBaixa]->kind == talvex::bankslip::CnabKind::Alpha)
            p.set(*f[pDiasBaixa], talvex::bankslip::fitLeft(QString::number(dias), 3));
        else
            p.setCount(*f[pDiasBaixa], dias);
    }
    return p;
}

CnabRecordWriter TRUVeBancoClass::SegmentoQ240(const CnabRecordLayout& ALayout, TRUVeTitulo* ATitulo,
                                               const QString& AMovimento, int ASequencial) {
    thread_local Remessa240Campos<qTotal> campos(remessa240CamposQ, &CampoPreenchido);
    const auto& f = campos.de(ALayout);
    const TRUVeSacado& s = ATitulo->Sacado();
    CnabRecordWriter q(ALayout);
    if (f[qBanco])
        q.setCount(*f[qBanco], Numero());
    if (f[qLote])
        q.setCount(*f[qLote], 1);
    if (f[qSequencial])
        q.setCount(*f[qSequencial], ASequencial);
    if (f[qMovimento])
        q.set(*f[qMovimento], AMovimento);
    if (f[qTipoInscricao])
        q.set(*f[qTipoInscricao], DefineTipoInscricaoSacado240(ATitulo));
    if (f[qInscricao])
        q.set(*f[qInscricao], s.CNPJCPF);
    if (f[qNome])
        q.set(*f[qNome], s.NomeSacado);
    if (f[qEndereco])
        q.set(*f[qEndereco], DefineEnderecoSacado240(ATitulo));
    if (f[qBairro])
        q.set(*f[qBairro], s.Bairro);
    if (f[qCep])
        q.set(*f[qCep], s.CEP);
    if (f[qCidade])
        q.set(*f[qCidade], s.Cidade);
    if (f[qUf])
        q.set(*f[qUf], s.UF);
    if (f[qTipoInscricaoAvalista])
        q.set(*f[qTipoInscricaoAvalista], DefineTipoInscricaoAvalista(ATitulo));
    if (f[qInscricaoAvalista])
        q.set(*f[qInscricaoAvalista], s.SacadoAvalista.CNPJCPF);
    if (f[qNomeAvalista])
        q.set(*f[qNomeAvalista], s.SacadoAvalista.NomeAvalista);
    return q;
}

CnabRecordWriter TRUVeBancoClass::SegmentoR240(const CnabRecordLayout& ALayout, TRUVeTitulo* ATitulo,
                                               const QString& AMovimento, int ASequencial) {
    thread_local Remessa240Campos<rTotal> campos(remessa240CamposR, &CampoPreenchido);
    const auto& f = campos.de(ALayout);
    CnabRecordWriter r(ALayout);
    if (f[rBanco])
        r.setCount(*f[rBanco], Numero());
    if (f[rLote])
        r.setCount(*f[rLote], 1);
    if (f[rSequencial])
        r.setCount(*f[rSequencial], ASequencial);
    if (f[rMovimento])
        r.set(*f[rMovimento], AMovimento);
    if (f[rCodigoMulta])
        r.set(*f[rCodigoMulta], DefineCodigoMulta(ATitulo));
    if (f[rDataMulta])
        r.set(*f[rDataMulta], DefineDataMulta(ATitulo, QStringLiteral("ddmmyyyy")));
    if (f[rMulta])
        r.setAmount(*f[rMulta], ATitulo->PercentualMulta > 0 ? (long double)ATitulo->PercentualMulta : 0.0L);
    return r;
}
