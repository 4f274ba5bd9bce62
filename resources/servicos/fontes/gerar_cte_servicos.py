#!/usr/bin/env python3
"""Builds RUVeCTeServicos.ini from the published CT-e lists in this folder.

Run it after replacing the lists with newer ones: python3 gerar_cte_servicos.py > ../RUVeCTeServicos.ini
Sections: the 27 states, SVRS, SVC-RS and SVC-SP for each kind (CTe, CTeOS, GTVe, CTeSimp) and environment,
plus the national authority's CTe_AN_P and CTe_AN_H. The kinds other than the CT-e read the CT-e section of
their place ("Usar") and carry only the keys whose address differs from it. An address missing from the lists
(the contingency places, the 3.00 keys, the public query page) stays out: the lookup then reports it instead
of guessing.
"""
import json
import os
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
UFS = ["AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
       "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"]
LUGARES = UFS + ["SVRS", "SVC-RS", "SVC-SP"]
AMB = {"P": "producao", "H": "homologacao"}
PREFIXOS = ["CTe", "CTeOS", "GTVe", "CTeSimp"]
# The lists' authority of São Paulo's virtual servers is the state's own section.
AUTORIDADE = {"SVSP": "SP"}

# Element of a list -> key of the table, per model list.
CHAVES_COMUNS = {
    "CteConsultaProtocolo": "CTeConsultaProtocolo_4.00",
    "CteStatusServico": "CTeStatusServico_4.00",
    "CteRecepcaoEvento": "RecepcaoEvento_4.00",
    "CTeDistribuicaoDFe": "CTeDistribuicaoDFe_1.00",
    "QRCode": "URL-QRCode",
}
RECEPCAO = {"57": "CTeRecepcaoSinc_4.00", "64": "CTeRecepcaoGTVe_4.00", "67": "CTeRecepcaoOS_4.00"}


def carregar(modelo):
    out = {}
    for uf in ET.parse(os.path.join(HERE, "wscte_4.00_mod%s.xml" % modelo)).getroot().findall("UF"):
        sigla = uf.find("sigla").text.strip()
        out[sigla] = {}
        for letra, tag in AMB.items():
            env = uf.find(tag)
            chaves = {}
            for c in ([] if env is None else env):
                url = (c.text or "").strip()
                if not url:
                    continue
                if c.tag == "CteRecepcao":
                    chave = RECEPCAO[modelo]
                elif c.tag == "CteRecepcaoSimp":
                    chave = "CTeRecepcaoSimp_4.00"
                else:
                    chave = CHAVES_COMUNS.get(c.tag)
                if not chave:
                    sys.exit("element of no key: %s" % c.tag)
                if chave != "URL-QRCode" and not url.startswith("https://"):
                    sys.exit("web service without https: %s" % url)
                chaves[chave] = url
            out[sigla][letra] = chaves
    return out


def main():
    aut = json.load(open(os.path.join(HERE, "autorizadores_cte.json")))["57"]
    listas = {m: carregar(m) for m in ("57", "64", "67")}
    out = ["; CT-e service table: web-service addresses per authority and environment and the QR-code page of",
           "; each authority, for the CT-e, CT-e OS, GTV-e and simplified CT-e of layout 4.00.",
           "; Source: the tax authorities' published lists (the national CT-e portal's list of authorising web",
           "; services per model, and the authority of each state) as copied into resources/servicos/fontes on",
           "; 2026-12-17; built by fontes/gerar_cte_servicos.py. Addresses the lists do not give are left out.", ""]

    def secao(nome, linhas):
        out.append("[%s]" % nome)
        out.extend(linhas)
        out.append("")

    def proprias(lugar, letra):
        # The CT-e section of an authority holds its CT-e services and the receptions of the other kinds.
        chaves = dict(listas["57"].get(lugar, {}).get(letra, {}))
        for m in ("64", "67"):
            r = listas[m].get(lugar, {}).get(letra, {}).get(RECEPCAO[m])
            if r:
                chaves[RECEPCAO[m]] = r
        return chaves

    cte = {}
    for letra in ("P", "H"):
        for lugar in LUGARES:
            autoridade = AUTORIDADE.get(aut.get(lugar, lugar), aut.get(lugar, lugar))
            if lugar in ("SVC-RS", "SVC-SP"):
                # The contingency authorities' addresses come in no list: their services stand empty.
                chaves = {k: "" for k in proprias("SVRS", letra) if k != "URL-QRCode"}
            elif autoridade != lugar:
                chaves = {"Usar": "CTe_%s_%s" % (autoridade, letra)}
            else:
                chaves = proprias(lugar, letra)
            cte[(lugar, letra)] = chaves

    for prefixo in PREFIXOS:
        for letra in ("P", "H"):
            for lugar in LUGARES:
                if prefixo == "CTe":
                    chaves = cte[(lugar, letra)]
                else:
                    # An alias of the CT-e section, with the keys its own model's list gives otherwise.
                    chaves = {"Usar": "CTe_%s_%s" % (lugar, letra)}
                    modelo = {"CTeOS": "67", "GTVe": "64"}.get(prefixo)
                    if modelo and "Usar" not in cte[(lugar, letra)]:
                        base = proprias(lugar, letra)
                        for k, v in listas[modelo].get(lugar, {}).get(letra, {}).items():
                            if k not in RECEPCAO.values() and base.get(k) != v:
                                chaves[k] = v
                secao("%s_%s_%s" % (prefixo, lugar, letra), ["%s=%s" % kv for kv in chaves.items()])
            if prefixo == "CTe":
                secao("CTe_AN_%s" % letra,
                      ["%s=%s" % kv for kv in listas["57"]["AN"][letra].items()])
    sys.stdout.write("\r\n".join(out))


main()
