inherited Frame1: TFrame1
  Ratio = 0.1
  Scale = 1.5s
  Price = -12.3456c
  Born = 45000.5d
  Big = 12345678901
  Link = Form2.Table1
  Items = (
    'one'
    (2 nil)
    ())
  Data = {
    0102030405060708090A0B0C0D0E0F10}
  Wide = 'a'#1055 + 'b'
  Cols = <
    item [3]
      Width = 5
    end>
  inline Sub: TSub
  end
end
